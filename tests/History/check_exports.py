#!/usr/bin/env python3
"""Reads the export golden files with real parsers: Python's csv module (as a spreadsheet's import
does) and the icalendar library (as a calendar program does). The C++ test keeps the golden files
equal to what the program writes; this checks that other programs read them as meant.

Usage: check_exports.py KESTROVA_BINARY GOLDEN_DIR
"""
import csv
import datetime
import json
import os
import subprocess
import sys
import tempfile

import icalendar

LONG_TEXT = "Lange Beschreibung mit Umlauten: " + "äöü ß €, " * 12
DESCRIPTIONS = ["=SUM(A1:A2)", "two\nlines", 'Say "hello", world', "a;b\\c", "-1 and +2",
                "@team Überprüfung der Grüße, 日本語 ✓", LONG_TEXT]
FORMULA_STARTS = "=+-@"
BERLIN_SPRING = datetime.datetime(2026, 3, 29, 0, 30, tzinfo=datetime.timezone.utc)  # 01:30 CET


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check_csv(path):
    with open(path, newline="", encoding="utf-8") as handle:
        rows = list(csv.reader(handle, strict=True))
    if rows[0] != ["start", "end", "duration_seconds", "description", "category"]:
        fail("CSV header is %r" % rows[0])
    body = rows[1:]
    texts = [row[3] for row in body]
    expected = ["'" + d if d[0] in FORMULA_STARTS else d for d in DESCRIPTIONS]
    if texts != expected:
        fail("CSV descriptions %r" % texts)
    for row in body:
        start = datetime.datetime.fromisoformat(row[0])
        end = datetime.datetime.fromisoformat(row[1])
        if start.tzinfo is None or (end - start).total_seconds() != int(row[2]):
            fail("CSV times of %r" % row)
    spring = body[1]
    if datetime.datetime.fromisoformat(spring[0]) != BERLIN_SPRING or not spring[1].endswith("+02:00"):
        fail("CSV row across the daylight-saving change: %r" % spring)


def check_json(path):
    with open(path, encoding="utf-8") as handle:
        rows = json.load(handle)
    if [row["description"] for row in rows] != DESCRIPTIONS:
        fail("JSON descriptions")
    for row in rows:
        if set(row) != {"start", "end", "duration_seconds", "description", "category"}:
            fail("JSON keys %r" % sorted(row))


def check_ics(path):
    with open(path, "rb") as handle:
        calendar = icalendar.Calendar.from_ical(handle.read())
    events = calendar.walk("VEVENT")
    if [str(event["SUMMARY"]) for event in events] != DESCRIPTIONS:
        fail("ICS summaries %r" % [str(event["SUMMARY"]) for event in events])
    uids = {str(event["UID"]) for event in events}
    if len(uids) != len(events):
        fail("ICS UIDs are not unique")
    spring = events[1]
    start = spring["DTSTART"].dt
    end = spring["DTEND"].dt
    if start != BERLIN_SPRING or (end - start) != datetime.timedelta(hours=1):
        fail("ICS event across the daylight-saving change: %s to %s" % (start, end))


def check_program(binary):
    # The program's own output for an empty history still parses.
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=home,
                   QT_QPA_PLATFORM="offscreen")
        for fmt in ("csv", "json", "ics"):
            result = subprocess.run([binary, "--export", fmt], env=env, capture_output=True, timeout=30)
            if result.returncode != 0:
                fail("--export %s exited with %d: %s" % (fmt, result.returncode, result.stderr))
            out = os.path.join(home, "empty." + fmt)
            with open(out, "wb") as handle:
                handle.write(result.stdout)
        with open(os.path.join(home, "empty.csv"), newline="", encoding="utf-8") as handle:
            if len(list(csv.reader(handle))) != 1:
                fail("empty CSV is not only a header")
        with open(os.path.join(home, "empty.json"), encoding="utf-8") as handle:
            if json.load(handle) != []:
                fail("empty JSON is not an empty array")
        with open(os.path.join(home, "empty.ics"), "rb") as handle:
            if icalendar.Calendar.from_ical(handle.read()).walk("VEVENT"):
                fail("empty ICS has events")


def check_odd_records(binary):
    # Hand-edited records: control characters, a negative time, times outside the years 1 to 9999.
    with tempfile.TemporaryDirectory() as home:
        history = os.path.join(home, "data", "Kestrova", "history")
        os.makedirs(history)
        lines = {
            "2026": ['{"description":"a\\u007fb\\u0085c\\u001b[0m\\u0007","start_time":"2026-05-04T08:00:00",'
                     '"time_spent":60000}',
                     '{"description":"late","start_time":"2026-05-04T09:00:00","time_spent":-60000}'],
            "0001": ['{"description":"too early","start_time":"0001-01-01T00:30:00","time_spent":60000}'],
            "9999": ['{"description":"too late","start_time":"9999-12-31T23:30:00","time_spent":7200000}'],
        }
        for year, records in lines.items():
            with open(os.path.join(history, year + ".jsonl"), "w", encoding="utf-8") as handle:
                handle.write("\n".join(records) + "\n")
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=home,
                   QT_QPA_PLATFORM="offscreen")
        result = subprocess.run([binary, "--export", "ics"], env=env, capture_output=True, timeout=30)
        if result.returncode != 0:
            fail("--export ics of odd records exited with %d: %s" % (result.returncode, result.stderr))
        events = icalendar.Calendar.from_ical(result.stdout).walk("VEVENT")
        summaries = [str(event["SUMMARY"]) for event in events]
        if summaries != ["abc[0m", "late"]:
            fail("ICS summaries of odd records %r" % summaries)
        for event in events:
            if event["DTEND"].dt < event["DTSTART"].dt:
                fail("ICS event %r ends before it starts" % str(event["SUMMARY"]))


def main():
    binary, golden = sys.argv[1], sys.argv[2]
    check_csv(os.path.join(golden, "history.csv"))
    check_json(os.path.join(golden, "history.json"))
    check_ics(os.path.join(golden, "history.ics"))
    check_program(binary)
    check_odd_records(binary)
    print("CSV, JSON and iCalendar exports read as expected")


if __name__ == "__main__":
    main()
