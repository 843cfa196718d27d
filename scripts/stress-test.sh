#!/usr/bin/env bash
# Runs the whole test suite ROUNDS times (default 5) while every core is kept busy, and prints each
# round's result. A test that only passes on an idle machine fails here.
# Usage: scripts/stress-test.sh [ROUNDS]
# Needs stress-ng (scripts/setup.sh installs it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-5}"
build_dir="${KESTROVA_BUILD_DIR:-$here/build}"

if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [ROUNDS]" >&2
    exit 2
fi

"$here/scripts/setup.sh"
"$here/scripts/build.sh" -DKESTROVA_WERROR=ON -DKESTROVA_BUILD_TESTS=ON

load_pid=""
stop_load() {
    if [ -n "$load_pid" ]; then
        kill "$load_pid" 2>/dev/null || true
        wait "$load_pid" 2>/dev/null || true
        load_pid=""
    fi
}
trap stop_load EXIT

export QT_QPA_PLATFORM=offscreen
failed_rounds=0
for round in $(seq 1 "$rounds"); do
    # One CPU hog per core, at the same priority as the tests.
    stress-ng --cpu "$(nproc)" --quiet >/dev/null 2>&1 &
    load_pid=$!
    log="$build_dir/stress-round-$round.log"
    start=$(date +%s)
    if ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" >"$log" 2>&1; then
        result="passed"
    else
        result="FAILED: $(grep -E '^\s+[0-9]+ - ' "$log" | sed -E 's/^\s+[0-9]+ - //' | tr '\n' ' ')"
        failed_rounds=$((failed_rounds + 1))
    fi
    stop_load
    echo "round $round/$rounds: $result ($(($(date +%s) - start)) s, log: $log)"
done

echo "$((rounds - failed_rounds)) of $rounds rounds passed"
[ "$failed_rounds" -eq 0 ]
