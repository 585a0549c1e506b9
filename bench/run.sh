#!/usr/bin/env bash
# Sets up and builds (Release), runs every benchmark and prints each figure beside its
# target: the core's refresh (Google Benchmark), the window from a key to the viewer's
# pixels (under its own Xvfb), and tobiuox-cli as whole processes beside iconv.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "Core refresh..." >&2
build/bench/tobiuox_bench --benchmark_filter='Refresh' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$out/core.json" 2>/dev/null
echo "Window (under Xvfb)..." >&2
env NO_AT_BRIDGE=1 GDK_BACKEND=x11 GDK_SCALE=1 LANG=C.UTF-8 XDG_CONFIG_HOME="$out/config" \
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/bench/tobiuox_gui_bench \
  >"$out/gui.jsonl" 2>/dev/null
echo "tobiuox-cli and iconv..." >&2
python3 bench/cli_bench.py build/src/cli/tobiuox-cli >"$out/cli.jsonl"
python3 bench/report.py "$out"
