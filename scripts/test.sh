#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds, and runs every test (the GUI tests
# start their own Xvfb), in three steps: the normal build and its tests; the same suite built
# again with clang, AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/); and each
# fuzz target for FUZZ_SECONDS seconds (default 60) on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
jobs=$(nproc)

# Runs one step and says how long it took.
step() {
  local name=$1
  shift
  local start=$SECONDS
  echo "==== $name"
  "$@"
  echo "==== $name: $((SECONDS - start)) s"
}

normal_suite() {
  scripts/build.sh
  (cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
}

# Leak detection stays on; only leaks inside third-party libraries are suppressed.
sanitized_suite() {
  CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Release -DTOBIUOX_BENCH=OFF \
    -DTOBIUOX_SANITIZE=ON -DTOBIUOX_FUZZ=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  (cd build-asan &&
    LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure -j "$jobs" --timeout 900 -E "^package/")
}

step "dependencies" scripts/deps.sh
step "build and tests" normal_suite
step "sanitized build and tests" sanitized_suite
step "fuzz runs, ${FUZZ_SECONDS} s a target" fuzz/run.sh build-asan/fuzz "$FUZZ_SECONDS"
