#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine, builds and tests, in tiers; see usage below.
# Each tier is the presets' own commands (CMakePresets.json), so any one of them can also be
# run by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<EOF
Usage: scripts/test.sh [--full]

Installs what is missing (scripts/deps.sh), builds into build/ and runs the quick tier:
every unit, command-line, layer, font, window and fuzz-corpus replay test (ctest --preset
quick). The window tests start their own Xvfb. A few minutes; run it after every change.

  --full   also the package test (build, install and purge the .deb; needs root), the
           whole suite built again with clang, AddressSanitizer and
           UndefinedBehaviorSanitizer into build-asan/ and its tests, and each libFuzzer
           target for FUZZ_SECONDS seconds (default 60) by fuzz/run.sh, and the web page
           built into build-web/ (scripts/web.sh --build) and tested in headless Chromium
           (ctest --preset web), and the core's unit tests built in WebAssembly
           (build-web-unit/) and run under node (ctest --preset web-unit). About 15 minutes; this is what .ci/run runs.
  --help   this text.
EOF
}

full=0
case "${1:-}" in
  "") ;;
  --full) full=1 ;;
  -h | --help) usage; exit 0 ;;
  *) echo "scripts/test.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "scripts/test.sh: one option at most" >&2; usage >&2; exit 2; }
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

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

quick_tests() {
  cmake -D BUILD=build -P tests/tier_labels.cmake
  ctest --preset quick -j "$jobs"
}

# Leak detection stays on; only leaks inside third-party libraries are suppressed (the
# preset sets LSAN_OPTIONS and UBSAN_OPTIONS).
sanitized_suite() {
  build sanitized
  ctest --preset sanitized -j "$jobs"
}

# The page in WebAssembly (scripts/web.sh installs Emscripten and the npm packages it needs),
# then its tests against the normal build's tobiuox-cli.
web_page() {
  command -v chromedriver >/dev/null && /usr/bin/python3 -c 'import selenium' 2>/dev/null ||
    apt-get install -y -q chromium chromium-driver python3-selenium
  scripts/web.sh --build
  ctest --preset web
  NODE_PATH=/usr/share/nodejs cmake --preset web-unit >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build --preset web-unit -j "$jobs"
  ctest --preset web-unit
}

step "dependencies" scripts/deps.sh
step "build" build normal
step "quick tests" quick_tests
if [ "$full" = 1 ]; then
  step "package test" ctest --preset package
  step "sanitized build and tests" sanitized_suite
  step "fuzz runs, ${FUZZ_SECONDS} s a target" fuzz/run.sh build-asan/fuzz "$FUZZ_SECONDS"
  step "web page build and tests in headless Chromium" web_page
fi
echo "==== all steps: $SECONDS s"
