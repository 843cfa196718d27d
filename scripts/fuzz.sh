#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs one of them.
#   scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]
# TARGET is jsonfile, taskslist, updatedocument, remoteconfig, archiveline, commandline, csvexport,
# jsonexport or icsexport. New inputs go to build-fuzz/corpus/TARGET; the committed seeds in
# tests/fuzz/corpus/TARGET are read, never written. A crash leaves its input in build-fuzz/crashes/;
# add it to the committed corpus once it is fixed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 2 ]; then
    echo "usage: $0 TARGET MINUTES [libFuzzer options...]" >&2
    exit 2
fi
target="$1"
minutes="$2"
shift 2
build_dir="${KESTROVA_FUZZ_BUILD_DIR:-$here/build-fuzz}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DKESTROVA_FUZZ=ON \
    -DKESTROVA_SANITIZE=address -DKESTROVA_BUILD_TESTS=ON "${launcher[@]}" >/dev/null
cmake --build "$build_dir" --target "fuzz_$target" -- -j"$(nproc)"

mkdir -p "$build_dir/corpus/$target" "$build_dir/crashes"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export QT_QPA_PLATFORM=offscreen
# The zone of the test runs: the exports' checks see the same local times as the corpus replay.
export TZ=Europe/Berlin
exec "$build_dir/tests/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -print_final_stats=1 \
    -artifact_prefix="$build_dir/crashes/$target-" "$@" \
    "$build_dir/corpus/$target" "$here/tests/fuzz/corpus/$target"
