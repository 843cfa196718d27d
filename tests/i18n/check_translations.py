#!/usr/bin/env python3
"""Fails when a text of the program has no finished translation in a shipped language.

Each translations/kestrova_<language>.ts is copied and brought up to date with lupdate over the
sources, so texts added to the code since the last update show up as unfinished. Every message must
then have a finished translation, every plural form filled, and the same placeholders as its source.
The English file carries only the plural forms.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r"%(?:n|L?\d+)")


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
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
