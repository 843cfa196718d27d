#!/usr/bin/env python3
"""Fails when a text of the program has no finished translation in a shipped language.

Each translations/kestrova_<language>.ts is copied and brought up to date with lupdate over the
sources, so texts added to the code since the last update show up as unfinished. Every message must
then have a finished translation, every plural form filled, and the same placeholders as its source.
The English file carries only the plural forms.

A text lupdate cannot see never reaches the files at all, so the command line's sources are also read
for sentences and printed words that are not among the texts lupdate found.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%(?:n|L?\d+)")

# What the command line prints, relative to the sources.
COMMAND_LINE_SOURCES = ["Control", "History/historyexport.cpp"]
# Printed for scripts to read, so never translated.
MACHINE_WORDS = {"idle", "running", "paused"}
# Statements whose texts go to the log or to D-Bus, not to the user.
NOT_FOR_THE_USER = re.compile(r"\b(?:q(?:C?(?:Debug|Info|Warning|Critical)|Fatal)|Q_CLASSINFO)\s*\(")
# Two words in a row, once %1 and {name} placeholders are gone: a sentence for a person.
PROSE = re.compile(r"[^\W\d_]{2,}[,;:.!?]?\s+[^\W\d_]{2,}")
STRING = r'"(?:[^"\\\n]|\\.)*"'
CHARACTER = r"'(?:[^'\\\n]|\\.)*'"
COMMENT = r"//[^\n]*|/\*.*?\*/"
STRING_OR_COMMENT = re.compile("|".join([STRING, CHARACTER, COMMENT]), re.S)
ESCAPE = re.compile(r"\\(.)")


def problems_in(ts_path):
    found = []
    root = ElementTree.parse(ts_path).getroot()
    for context in root.iter("context"):
        context_name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            where = "%s: %r" % (context_name, source)
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                found.append("untranslated " + where)
                continue
            if message.get("numerus") == "yes":
                forms = [form.text or "" for form in translation.iter("numerusform")]
            else:
                forms = [translation.text or ""]
            if not forms or any(not form.strip() for form in forms):
                found.append("empty translation " + where)
                continue
            wanted = set(PLACEHOLDER.findall(source))
            numerus = message.get("numerus") == "yes"
            for form in forms:
                have = set(PLACEHOLDER.findall(form))
                # A plural form may spell its number out instead of %n.
                if have != wanted and not (numerus and have == wanted - {"%n"}):
                    found.append("placeholders %s instead of %s in %r, %s"
                                 % (sorted(have), sorted(wanted), form, where))
    return found


def c_strings(code):
    """The string literals of a C++ source, adjacent ones joined, each with the code before it in its
    statement and the code that was blanked out around them."""
    found = []
    blanked = []
    last = 0
    pending = None
    for match in STRING_OR_COMMENT.finditer(code):
        token = match.group(0)
        between = code[last:match.start()]
        blanked.append(between)
        if token.startswith('"'):
            text = ESCAPE.sub(lambda escape: {"n": "\n", "t": "\t"}.get(escape.group(1), escape.group(1)), token[1:-1])
            if pending is not None and not between.strip():
                pending[0] += text  # "one " "sentence" is one literal
            else:
                pending = [text, "".join(blanked)]
                found.append(pending)
            blanked.append('""')
        else:
            pending = None
            blanked.append(" " if token.startswith("/") else "' '")
        last = match.end()
    for text, before in found:
        statement = re.split(r"[;{}]", before)[-1]
        yield text, statement


def unmarked_texts(sources, extracted):
    """User-facing literals in the command line's sources that lupdate did not extract from them."""
    found = []
    paths = []
    for entry in COMMAND_LINE_SOURCES:
        path = os.path.join(sources, entry)
        if os.path.isdir(path):
            paths += sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith((".cpp", ".h")))
        else:
            paths.append(path)
    for path in paths:
        with open(path, encoding="utf-8") as source:
            code = source.read()
        known = extracted.get(os.path.realpath(path), set())
        for text, statement in c_strings(code):
            if text in known or text in MACHINE_WORDS or NOT_FOR_THE_USER.search(statement):
                continue
            words = re.sub(r"%\d+|\{\w+\}", " ", text)
            printed = statement.rstrip().endswith("<<") and re.search(r"[^\W\d_]", text)
            if PROSE.search(words) or printed:
                found.append("%s: not marked for translation: %r" % (os.path.relpath(path, sources), text))
    return found


def extracted_sources(lupdate, sources, work):
    """The texts lupdate finds in the sources, by the file it found them in."""
    everything = os.path.join(work, "extracted.ts")
    if os.path.exists(everything):
        os.remove(everything)
    subprocess.run([lupdate, "-silent", "-locations", "absolute", sources, "-ts", everything], check=True)
    extracted = {}
    for message in ElementTree.parse(everything).getroot().iter("message"):
        for location in message.iter("location"):
            path = os.path.realpath(os.path.join(work, location.get("filename")))
            extracted.setdefault(path, set()).add(message.findtext("source") or "")
    return extracted


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--translations", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    shipped = sorted(name for name in os.listdir(args.translations) if re.fullmatch(r"kestrova_\w+\.ts", name))
    if not shipped:
        print("no translations in " + args.translations)
        return 1
    os.makedirs(args.work, exist_ok=True)
    failures = 0
    for name in shipped:
        work_copy = os.path.join(args.work, name)
        shutil.copyfile(os.path.join(args.translations, name), work_copy)
        command = [args.lupdate, "-silent", "-no-obsolete", "-locations", "none"]
        if name == "kestrova_en.ts":
            command.append("-pluralonly")
        subprocess.run(command + [args.sources, "-ts", work_copy], check=True)
        problems = problems_in(work_copy)
        for problem in problems:
            print("%s: %s" % (name, problem))
        failures += len(problems)
        print("%s: %s" % (name, "complete" if not problems else "%d to do" % len(problems)))

    unmarked = unmarked_texts(args.sources, extracted_sources(args.lupdate, args.sources, args.work))
    for problem in unmarked:
        print(problem)
    print("command line: %s" % ("every text marked" if not unmarked else "%d not marked" % len(unmarked)))
    failures += len(unmarked)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
