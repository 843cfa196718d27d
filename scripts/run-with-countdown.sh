#!/usr/bin/env bash
# Starts Kestrova and, once its window shows, starts a countdown from the setup page; with
# KESTROVA_BENCH_HIDE=1 it then minimises the window (or unmaps it where no window manager runs).
# Made for benchmarks that measure a running countdown: the program replaces this shell, so only
# the program is measured. Needs xdotool and a DISPLAY.
# Usage: scripts/run-with-countdown.sh [program [args...]]   (or the program in $KESTROVA_PROGRAM)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PROGRAM="${1:-${KESTROVA_PROGRAM:-$ROOT/build/src/kestrova}}"
[ $# -gt 0 ] && shift

# Detached (the inner subshell is orphaned at once), so that it is no part of the measured process
# tree.
( (
    window=""
    for _ in $(seq 1 100); do
        window="$(xdotool search --onlyvisible --name '^Kestrova$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "run-with-countdown: no Kestrova window" >&2; exit 1; }
    sleep 0.3
    # The Start button of the setup page, relative to the window (see take-screenshots.sh).
    xdotool mousemove --window "$window" 225 359 click 1
    xdotool mousemove 0 0
    if [ "${KESTROVA_BENCH_HIDE:-0}" = 1 ]; then
        sleep 0.5
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; then
            xdotool windowminimize "$window"
        else
            xdotool windowunmap "$window"
        fi
    fi
) </dev/null >/dev/null & )

exec "$PROGRAM" "$@"
