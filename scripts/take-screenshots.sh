#!/usr/bin/env bash
# Runs Kestrova under a virtual X server on a throw-away data home, clicks through its pages and
# saves one screenshot of each into the output folder (default: docs/screenshots). The update window
# needs a server that announces a newer version: a copy of the program built to ask a throw-away
# server on the loopback interface (port 18765) shows it.
# Usage: scripts/take-screenshots.sh [program] [output folder]
# Needs xvfb, xdotool and imagemagick (scripts/setup.sh).
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PROGRAM="${1:-$ROOT/build/src/kestrova}"
OUT="${2:-$ROOT/docs/screenshots}"

if [ -z "${KESTROVA_SCREENSHOT_DISPLAY:-}" ]; then
    mkdir -p "$OUT"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env KESTROVA_SCREENSHOT_DISPLAY=1 "$0" "$PROGRAM" "$OUT"
fi

DATA_HOME="$(mktemp -d)"
trap 'kill "$PID" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; rm -rf "$DATA_HOME" 2>/dev/null || true' EXIT

XDG_DATA_HOME="$DATA_HOME" XDG_RUNTIME_DIR="$DATA_HOME" LANG=C.UTF-8 "$PROGRAM" >"$OUT/program.log" 2>&1 &
PID=$!

# Waits for the program's viewable window (Qt keeps an unmapped 1x1 one of the same title), then
# moves it to a fixed place. $1 names the log to look at.
find_window() {
    WINDOW=""
    for _ in $(seq 1 50); do
        WINDOW="$(xdotool search --onlyvisible --pid "$PID" --name '^Kestrova$' 2>/dev/null | head -n 1 || true)"
        [ -n "$WINDOW" ] && break
        sleep 0.2
    done
    if [ -z "$WINDOW" ]; then
        echo "The Kestrova window did not appear; see $1" >&2
        exit 1
    fi
    xdotool windowmove "$WINDOW" 40 40
}

find_window "$OUT/program.log"
sleep 1

# A month of finished work, a few hours a day, into the archive folder $1.
write_month() {
    python3 - "$1" <<'PY'
import datetime, json, os, random, sys
random.seed(14)
names = ["Write the quarterly report", "Review pull requests", "Plan the sprint", "Answer the letters",
         "Read about Qt Charts", "Prepare the talk", "Fix the build", "Water the plants"]
today = datetime.date.today()
lines = {}
for back in range(1, 31):
    day = today - datetime.timedelta(days=back)
    if day.weekday() == 6 and back > 7:
        continue  # most Sundays off, but the last week is a streak
    start = datetime.datetime.combine(day, datetime.time(8, 30))
    for _ in range(random.randint(2, 6)):
        minutes = random.choice([15, 25, 25, 25, 45, 50, 90])
        record = {"description": random.choice(names[:6] if random.random() < 0.8 else names),
                  "start_time": start.isoformat(timespec="seconds"), "time_spent": minutes * 60000}
        lines.setdefault(day.year, []).append(json.dumps(record, ensure_ascii=False))
        start += datetime.timedelta(minutes=minutes + random.choice([5, 10, 30, 60]))
os.makedirs(sys.argv[1], exist_ok=True)
for year, entries in lines.items():
    with open(os.path.join(sys.argv[1], "%d.jsonl" % year), "a", encoding="utf-8") as out:
        out.write("\n".join(entries) + "\n")
PY
}

# Positions are relative to the window: the tab bar is 50 pixels wide, one 50-pixel button each.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
    sleep 0.8
}
shot() {
    xdotool mousemove 1270 790      # off the window, so nothing shows a hover
    sleep 0.5
    import -window "$WINDOW" "$OUT/$1.png"
    echo "Saved $OUT/$1.png"
}
type_text() {
    xdotool type --delay 20 "$1"
    sleep 0.3
}

shot setup
click 25 125                     # statistics tab, no history yet
shot statistics-empty
click 25 75                      # task list tab, Done
shot taskslist-done
click 100 63                     # date filter drop-down
xdotool mousemove --window "$WINDOW" 120 130
sleep 0.5
import -window "$WINDOW" "$OUT/dropdown.png" && echo "Saved $OUT/dropdown.png"
xdotool key Escape
sleep 0.5
click 325 20                     # Todo sub-page
click 200 80                     # the input line
type_text "Answer the letters"
xdotool key Return
type_text "Water the plants"
xdotool key Return
sleep 0.5
shot taskslist-todo
click 25 175                     # settings tab
shot settings
click 25 25                      # back to the setup page
click 200 40
type_text "Write the report"
click 225 359                    # Start
shot timer
click 115 357                    # Pause
shot timer-paused
click 115 357                    # Resume
click 25 75                      # task list tab, still on Todo
click 351 137                    # the first item's menu: Start is greyed while a task runs
xdotool mousemove --window "$WINDOW" 300 230
sleep 0.5
import -window "$WINDOW" "$OUT/todo-menu.png" && echo "Saved $OUT/todo-menu.png"
xdotool key Escape
sleep 0.5
click 25 25                      # back to the running timer
click 225 357                    # Stop
click 25 75
click 138 20                     # Done: the stopped task is in today's history
shot taskslist-history

# A month of finished work in the archive, read when the statistics page opens again.
write_month "$DATA_HOME/Kestrova/history"
click 25 175                     # away and back: the page reads the archive when it opens
click 25 125
shot statistics
xdotool mousemove --window "$WINDOW" 200 300
xdotool click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5
sleep 0.5
shot statistics-top

# The dark theme, a translated page and the window at twice the scale, each on a fresh data home.
restart() {
    local name="$1"
    shift
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    mkdir -p "$DATA_HOME/$name"
    if [ "$name" = dark ]; then
        printf '{"followSystemTheme": false, "selectedThemeIndex": 1}\n' >"$DATA_HOME/$name/Kestrova/settings.json"
    fi
    env XDG_DATA_HOME="$DATA_HOME/$name" XDG_RUNTIME_DIR="$DATA_HOME" LANG=C.UTF-8 "$@" "$PROGRAM" \
        >"$OUT/program-$name.log" 2>&1 &
    PID=$!
    find_window "$OUT/program-$name.log"
    sleep 1
}
mkdir -p "$DATA_HOME/dark/Kestrova"
restart dark
shot dark-setup
click 25 175                     # settings tab
shot dark-settings
mkdir -p "$DATA_HOME/german/Kestrova"
write_month "$DATA_HOME/german/Kestrova/history"
restart german LANG=de_DE.UTF-8 LANGUAGE=de
click 25 175
shot settings-de
click 25 125                     # statistics, scrolled to the rows of "Most time"
xdotool mousemove --window "$WINDOW" 200 300
xdotool click 5 click 5 click 5
sleep 0.5
shot statistics-rows-de
restart scaled QT_SCALE_FACTOR=2
shot setup-2x
rm -f "$OUT"/program-*.log

# The update window, announced by a local stand-in for the web API. It needs a build of its own;
# KESTROVA_SCREENSHOT_SKIP_UPDATE=1 leaves it out.
if [ -n "${KESTROVA_SCREENSHOT_SKIP_UPDATE:-}" ]; then
    exit 0
fi
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PREVIEW_BUILD="$ROOT/build/update-preview"
cmake -S "$ROOT" -B "$PREVIEW_BUILD" -G Ninja -DKESTROVA_BUILD_TESTS=OFF \
    -DKESTROVA_API_BASE_URL="http://127.0.0.1:18765/v1/" >/dev/null
cmake --build "$PREVIEW_BUILD" --target kestrova >/dev/null
SERVE_DIR="$DATA_HOME/api"
mkdir -p "$SERVE_DIR/v1"
cat >"$SERVE_DIR/v1/update-linux.json" <<'JSON'
{"major_version": 1, "minor_version": 1, "fix_version": 0, "hotfix_version": 0,
 "update_link": "https://kestrova.invalid/download/kestrova-1.1.0.0.deb"}
JSON
python3 -m http.server 18765 --bind 127.0.0.1 --directory "$SERVE_DIR" >/dev/null 2>&1 &
SERVER=$!
trap 'kill "$PID" "$SERVER" 2>/dev/null || true; wait "$PID" 2>/dev/null || true; rm -rf "$DATA_HOME" 2>/dev/null || true' EXIT
mkdir -p "$DATA_HOME/preview"
USER="kestrova-preview" XDG_DATA_HOME="$DATA_HOME/preview" XDG_RUNTIME_DIR="$DATA_HOME" LANG=C.UTF-8 \
    "$PREVIEW_BUILD/src/kestrova" >"$OUT/program-preview.log" 2>&1 &
PID=$!
find_window "$OUT/program-preview.log"
sleep 5                          # the update check waits two seconds after start-up
shot update-window
rm -f "$OUT/program.log" "$OUT/program-preview.log"
