#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60) on its seed corpus, one after another.
# New inputs go to a scratch folder, so the corpus in the repository stays as it is; an
# input that breaks a target is kept in FUZZ_BIN/artifacts/ and the run fails.
# Usage: fuzz/run.sh FUZZ_BIN [SECONDS]   (FUZZ_BIN: the build's fuzz/ folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
seconds=${2:-60}
targets=(jis romaji detect render text_file cp932 settings)
mkdir -p "$bin/artifacts"
for target in "${targets[@]}"; do
  scratch=$(mktemp -d)
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1
           -artifact_prefix="$bin/artifacts/$target-")
  [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
  # The literal romaji conversion is slow on long texts; short ones find the same faults.
  [ "$target" = romaji ] && options+=(-max_len=256) || options+=(-max_len=2048)
  echo "== ${target}: ${seconds} s"
  if ! "$bin/${target}_fuzz" "${options[@]}" "$scratch" "$here/corpus/$target" \
      2>"$bin/$target.log"; then
    tail -n 40 "$bin/$target.log"
    rm -rf "$scratch"
    echo "$target: a fault was found (input in $bin/artifacts/)" >&2
    exit 1
  fi
  grep -E "Done [0-9]+ runs" "$bin/$target.log" | tail -n 1
  rm -rf "$scratch"
done
