#!/usr/bin/env bash
# Checks the names in src/ against the convention of docs/HACKING.md, and runs the few
# bug-finding checks of .clang-tidy: clang-tidy over every source of src/ in a configured
# build (its compile_commands.json), then the prefixes that clang-tidy's case styles cannot
# tell apart (m_ and g_ before a name, C before a class). Fails on the first finding.
#   scripts/lint.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "scripts/lint.sh: no $build/compile_commands.json: configure a build first" >&2
  exit 2
fi
status=0

# Prefixes that say which generation of the code wrote a name, not what the name is. GLib's
# own functions (g_signal_connect) and wx's members (m_widget) are theirs, not ours.
prefixed=$(grep -rnE '\b(m_[A-Za-z]|g_[a-z]+[A-Z])\w*|\b(class|struct) C[A-Z][a-z]' src \
             --include='*.cpp' --include='*.h' --include='*.in' | grep -v '\bm_widget\b' || true)
if [ -n "$prefixed" ]; then
  echo "Old-style names (m_ and g_ prefixes, C before a class) in src/:" >&2
  echo "$prefixed" >&2
  status=1
fi

run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/src/" >"$build/clang-tidy.log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -aE '(error|warning):' | sort -u >&2
  echo "clang-tidy found the above in src/ (the whole report: $build/clang-tidy.log)" >&2
  status=1
}
exit $status
