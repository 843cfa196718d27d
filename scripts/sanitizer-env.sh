# Sourced by test.sh and stress-test.sh: the address build's directory, its configure arguments and
# the sanitizer options its tests run with. Expects $here (the checkout) to be set.
asan_build_dir="${KESTROVA_BUILD_DIR:-$here/build-asan}"
asan_cmake_args=(-DKESTROVA_BUILD_TESTS=ON -DCMAKE_CXX_COMPILER=clang++-14 -DKESTROVA_SANITIZE=address)

export_asan_options() {
    local supp="$here/tests/sanitizers"
    # Full stacks through the uninstrumented Qt libraries, so that the suppressions can name Qt frames.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
}
