#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite headless.
#
#   scripts/test.sh                     the plain build in build/, the whole suite
#   scripts/test.sh --sanitize address  build-asan/: AddressSanitizer and UndefinedBehaviorSanitizer,
#                                       the whole suite with leak detection
#   scripts/test.sh --sanitize thread   build-tsan/: ThreadSanitizer, the tests labelled "threads"
#
# Extra arguments after -- go to ctest (for example -- -R tst_kestrovaapp).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=""
ctest_args=()
while [ $# -gt 0 ]; do
    case "$1" in
    --sanitize) sanitize="${2:-}"; shift 2 ;;
    --sanitize=*) sanitize="${1#--sanitize=}"; shift ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "usage: $0 [--sanitize address|thread] [-- ctest arguments]" >&2; exit 2 ;;
    esac
done

"$here/scripts/setup.sh"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"
supp="$here/tests/sanitizers"

case "$sanitize" in
"")
    "$here/scripts/build.sh" -DKESTROVA_WERROR=ON -DKESTROVA_BUILD_TESTS=ON "${launcher[@]}"
    exec ctest --test-dir "${KESTROVA_BUILD_DIR:-$here/build}" --output-on-failure -j"$jobs" "${ctest_args[@]}"
    ;;
address)
    source "$here/scripts/sanitizer-env.sh"
    KESTROVA_BUILD_DIR="$asan_build_dir" "$here/scripts/build.sh" "${asan_cmake_args[@]}" "${launcher[@]}"
    export_asan_options
    exec ctest --test-dir "$asan_build_dir" --output-on-failure -j"$jobs" "${ctest_args[@]}"
    ;;
thread)
    build_dir="${KESTROVA_BUILD_DIR:-$here/build-tsan}"
    cmake -S "$here" -B "$build_dir" -G Ninja -DKESTROVA_BUILD_TESTS=ON -DCMAKE_CXX_COMPILER=clang++-14 \
        -DKESTROVA_SANITIZE=thread "${launcher[@]}" >/dev/null
    # Only what the threaded tests need: the program (for the tests that start it), the tests and
    # the preloaded shim that shows ThreadSanitizer Qt's thread hand-overs.
    mapfile -t targets < <(ctest --test-dir "$build_dir" --show-only=json-v1 -L threads 2>/dev/null |
        python3 -c 'import json, sys; print("\n".join(t["name"] for t in json.load(sys.stdin)["tests"]))')
    cmake --build "$build_dir" --target kestrova kestrova_tsanshim "${targets[@]}" -- -j"$jobs"
    export TSAN_OPTIONS="suppressions=$supp/tsan.supp:second_deadlock_stack=1:halt_on_error=0:history_size=4"
    export LD_PRELOAD="$build_dir/tests/sanitizers/libkestrova_tsanshim.so${LD_PRELOAD:+:$LD_PRELOAD}"
    exec ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" -L threads "${ctest_args[@]}"
    ;;
*)
    echo "unknown sanitizer: $sanitize (address or thread)" >&2
    exit 2
    ;;
esac
