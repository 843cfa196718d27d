#!/usr/bin/env bash
# Benchmark: does memory stay flat while a long countdown runs? Starts Kestrova on a private virtual
# desktop with a 2-hour duration prepared, starts the countdown, and reads VmRSS every 30 s. After
# the first minute it fits a straight line through the samples, prints the growth per hour and the
# largest step between two samples (a library loaded late shows as a step, not as a slope).
#   scripts/bench-rss-soak.sh [--minutes M] [--hidden] [--every S] [--this-desktop] [program]
# M defaults to 40, past the progress notification at a quarter of the countdown (30 minutes);
# --hidden minimises the window after the start; --this-desktop runs on the DISPLAY and session bus
# already set (a desktop with a tray of the kind to measure) instead of a private one without a
# tray. Needs what bench-wakeups.sh needs.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
MINUTES=40 EVERY=30 HIDE=0 THIS_DESKTOP=0
while [ $# -gt 0 ]; do
    case "$1" in
        --minutes) MINUTES=$2; shift 2 ;;
        --every) EVERY=$2; shift 2 ;;
        --hidden) HIDE=1; shift ;;
        --this-desktop) THIS_DESKTOP=1; shift ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) break ;;
    esac
done
PROGRAM="$(realpath "${1:-$ROOT/build/src/kestrova}")"

# The first progress notification comes when a quarter of the two hours is gone.
if [ "$MINUTES" -le 30 ]; then
    echo "note: $MINUTES minutes end before the first progress notification (at 30 minutes)" >&2
fi

if [ -z "${KESTROVA_BENCH_DESKTOP:-}" ] && [ "$THIS_DESKTOP" = 0 ]; then
    args=(--minutes "$MINUTES" --every "$EVERY")
    [ "$HIDE" = 1 ] && args+=(--hidden)
    exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- \
        env KESTROVA_BENCH_DESKTOP=1 "$0" "${args[@]}" "$PROGRAM"
fi

. "$ROOT/scripts/bench-desktop.sh"

# The setup page shows the last duration used: two hours.
mkdir -p "$DATA_HOME/Kestrova/states"
echo '{"intervalMillis": 7200000}' >"$DATA_HOME/Kestrova/states/taskmodel.json"
# A user name of its own, so that the single-instance guard lets it run beside a Kestrova in use.
export XDG_DATA_HOME="$DATA_HOME" XDG_RUNTIME_DIR="$DATA_HOME" LANG=C.UTF-8 USER="kestrova-bench-$$"
KESTROVA_BENCH_HIDE=$HIDE "$ROOT/scripts/run-with-countdown.sh" "$PROGRAM" >"$DATA_HOME/program.log" 2>&1 &
PID=$!
PIDS=("$PID" "${PIDS[@]}")

start=$(date +%s)
end=$((start + MINUTES * 60))
echo "seconds rss_kb"
while [ "$(date +%s)" -lt "$end" ]; do
    sleep "$EVERY"
    kill -0 "$PID" 2>/dev/null || { echo "the program ended early" >&2; exit 1; }
    echo "$(($(date +%s) - start)) $(sed -n 's/^VmRSS:\s*\([0-9]*\).*/\1/p' /proc/"$PID"/status)"
done | tee "$DATA_HOME/samples"

# Least squares over the samples after the first minute.
# Least squares over the samples after the first minute, and the largest change between two
# neighbouring samples there (its sign kept, and when it ended).
awk '$1 >= 60 && NR > 1 { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2
        if (n == 1) { first = $2; low = $2; high = $2 }
        else if ($2 - last > step || last - $2 > step) { step = ($2 > last) ? $2 - last : last - $2; signed = $2 - last; at = $1 }
        if ($2 < low) low = $2
        if ($2 > high) high = $2
        last = $2 }
    END {
        if (n < 3) { print "too few samples" > "/dev/stderr"; exit 1 }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        printf "samples=%d first_rss_kb=%d last_rss_kb=%d min_rss_kb=%d max_rss_kb=%d largest_step_kb=%d largest_step_at_s=%d growth_mb_per_hour=%.3f\n", n, first, last, low, high, signed, at, slope * 3600 / 1024
    }' "$DATA_HOME/samples"
