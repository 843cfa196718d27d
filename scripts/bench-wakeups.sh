#!/usr/bin/env bash
# Benchmark: how often Kestrova wakes up and how much CPU it uses while nothing changes, read from
# /proc over a window of time on a private virtual desktop (Xvfb, openbox, its own session bus and
# data home). Prints the busiest threads, then one line of key=value figures.
#   scripts/bench-wakeups.sh [--mode idle|countdown|hidden] [--settle S] [--window S] [program]
# idle: the setup page shown; countdown: a 25-minute countdown with the window shown; hidden: the
# same countdown with the window minimised. The scene graph is the program's own choice unless
# QT_QUICK_BACKEND is set. Needs xvfb, xdotool, x11-utils and dbus (scripts/setup.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
MODE=idle SETTLE=10 WINDOW=30
while [ $# -gt 0 ]; do
    case "$1" in
        --mode) MODE=$2; shift 2 ;;
        --settle) SETTLE=$2; shift 2 ;;
        --window) WINDOW=$2; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) break ;;
    esac
done
PROGRAM="$(realpath "${1:-$ROOT/build/src/kestrova}")"

if [ -z "${KESTROVA_BENCH_DESKTOP:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
        env KESTROVA_BENCH_DESKTOP=1 "$0" --mode "$MODE" --settle "$SETTLE" --window "$WINDOW" "$PROGRAM"
fi

. "$ROOT/scripts/bench-desktop.sh"

# A user name of its own, so that the single-instance guard lets it run beside a Kestrova in use.
export XDG_DATA_HOME="$DATA_HOME" XDG_RUNTIME_DIR="$DATA_HOME" LANG=C.UTF-8 USER="kestrova-bench-$$"
case "$MODE" in
    idle) "$PROGRAM" >"$DATA_HOME/program.log" 2>&1 & ;;
    countdown) "$ROOT/scripts/run-with-countdown.sh" "$PROGRAM" >"$DATA_HOME/program.log" 2>&1 & ;;
    hidden) KESTROVA_BENCH_HIDE=1 "$ROOT/scripts/run-with-countdown.sh" "$PROGRAM" >"$DATA_HOME/program.log" 2>&1 & ;;
    *) echo "unknown mode $MODE" >&2; exit 2 ;;
esac
PID=$!
PIDS=("$PID" "${PIDS[@]}")
sleep "$SETTLE"
kill -0 "$PID" 2>/dev/null || { echo "the program ended early:" >&2; cat "$DATA_HOME/program.log" >&2; exit 1; }

# One line per thread: tid name voluntary-switches cpu-ticks
sample() {
    for t in /proc/"$PID"/task/*; do
        local tid name v stat
        tid=${t##*/}
        name=$(cat "$t/comm" 2>/dev/null) || continue
        v=$(sed -n 's/^voluntary_ctxt_switches:\s*//p' "$t/status" 2>/dev/null) || continue
        stat=$(cat "$t/stat" 2>/dev/null) || continue
        stat=${stat##*) }
        echo "$tid ${name// /_} $v $(echo "$stat" | awk '{ print $12 + $13 }')"
    done
}
sample >"$DATA_HOME/before"
sleep "$WINDOW"
sample >"$DATA_HOME/after"
rss=$(sed -n 's/^VmRSS:\s*\([0-9]*\).*/\1/p' /proc/"$PID"/status)
threads=$(ls /proc/"$PID"/task | wc -l)
hz=$(getconf CLK_TCK)

echo "thread                 wakeups/s  cpu_ms"
join <(sort "$DATA_HOME/before") <(sort "$DATA_HOME/after") |
    awk -v w="$WINDOW" -v hz="$hz" '{ printf "%-22s %9.2f %7d\n", $2, ($6 - $3) / w, ($7 - $4) * 1000 / hz }' |
    sort -k2 -nr | head -n 12
join <(sort "$DATA_HOME/before") <(sort "$DATA_HOME/after") |
    awk -v w="$WINDOW" -v hz="$hz" -v rss="$rss" -v threads="$threads" -v mode="$MODE" \
        '{ v += $6 - $3; c += $7 - $4 } END {
            printf "mode=%s window_s=%d wakeups_per_s=%.2f cpu_ms=%d cpu_pct=%.3f rss_kb=%d threads=%d\n",
                mode, w, v / w, c * 1000 / hz, c * 100 / hz / w, rss, threads }'
grep -rh -m1 "Scene graph" "$DATA_HOME" 2>/dev/null | head -n 1 || true
