#!/usr/bin/env bash
# Runs the whole test suite ROUNDS times (default 5) while every core is kept busy, and prints each
# round's result. A test that only passes on an idle machine fails here.
# With --sanitize address the rounds run on the address build, whose slower code shows timing
# faults the plain build hides.
# Usage: scripts/stress-test.sh [--sanitize address] [ROUNDS]
# Needs stress-ng (scripts/setup.sh installs it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() {
    echo "usage: $0 [--sanitize address] [ROUNDS]" >&2
    exit 2
}
sanitize=""
rounds=5
while [ $# -gt 0 ]; do
    case "$1" in
    --sanitize) sanitize="${2:-}"; shift 2 || usage ;;
    --sanitize=*) sanitize="${1#--sanitize=}"; shift ;;
    *) rounds="$1"; shift ;;
    esac
done
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]] || ! [[ "$sanitize" =~ ^(|address)$ ]]; then
    usage
fi

"$here/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ "$sanitize" = address ]; then
    source "$here/scripts/sanitizer-env.sh"
    build_dir="$asan_build_dir"
    KESTROVA_BUILD_DIR="$build_dir" "$here/scripts/build.sh" "${asan_cmake_args[@]}" "${launcher[@]}"
    export_asan_options
else
    build_dir="${KESTROVA_BUILD_DIR:-$here/build}"
    "$here/scripts/build.sh" -DKESTROVA_WERROR=ON -DKESTROVA_BUILD_TESTS=ON "${launcher[@]}"
fi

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
