#!/usr/bin/env bash
# convert reads, converts and writes a piece at a time: detection that reads far into the
# input before it decides, from a file (read again from its start) and from a pipe (the
# bytes read kept), gives what the named reading gives, and JIS text what iconv gives.
set -eu
cli=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
romaji=$(printf 'kyou ha ii tenki desu ne. %.0s' $(seq 1 30))
for i in $(seq 1 1000); do printf '%s\r\n' "$romaji"; done >"$tmp/romaji"
{ cat "$tmp/romaji"; printf '\033$B$"$$$&4A;z\033(B and more\r\n'; cat "$tmp/romaji"; } >"$tmp/jis"
fail=0
for text in romaji jis; do
  mode=$([ $text = jis ] && echo jis || echo romaji)
  "$cli" convert -m "$mode" "$tmp/$text" >"$tmp/named"
  "$cli" convert "$tmp/$text" >"$tmp/from-file"
  "$cli" convert <"$tmp/$text" >"$tmp/from-pipe"
  cmp -s "$tmp/named" "$tmp/from-file" || { echo "$text: detected from a file differs"; fail=1; }
  cmp -s "$tmp/named" "$tmp/from-pipe" || { echo "$text: detected from a pipe differs"; fail=1; }
done
iconv -f ISO-2022-JP -t CP932 "$tmp/jis" | cmp -s - "$tmp/named" || { echo "jis: not what iconv gives"; fail=1; }
exit $fail
