#!/usr/bin/env bash
# tobiuox-cli speaks the user's language in its messages and help, and in nothing else: the
# bytes it writes and the numbers of --state are the same under Japanese as under C.
#   cli_messages.sh CLI LOCALEDIR SAMPLE
set -u
cli=$1
export TOBIUOX_LOCALEDIR=$2
sample=$3
. "$(dirname "$0")/ja_locale.sh"
unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# expect LANG STATUS STDERR_TEXT ARGS...: the exit status and a text standard error holds.
expect() {
  local lang=$1 status=$2 text=$3
  shift 3
  LANG=$lang "$cli" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  local got=$?
  if [ "$got" != "$status" ] || ! grep -qF -- "$text" "$tmp/err"; then
    echo "LANG=$lang tobiuox-cli $*: status $got (want $status), standard error:"
    cat "$tmp/err"
    echo "  want: $text"
    fail=1
  fi
}
missing=$tmp/no-such-file.txt
expect ja_JP.UTF-8 1 "tobiuox-cli: $missing が見つかりません。" render "$missing" --state
expect C 1 "tobiuox-cli: $missing was not found." render "$missing" --state
expect ja_JP.UTF-8 2 "tobiuox-cli: 不明なコマンド 'bogus'" bogus
expect ja_JP.UTF-8 2 "tobiuox-cli: render: 不明なオプション '--bogus'" render --bogus
expect ja_JP.UTF-8 2 "tobiuox-cli: --scale: 1 から 64 までの整数ではありません" render --scale 99 --state
expect C 2 "tobiuox-cli: unknown command 'bogus'" bogus
# LANGUAGE chooses among the languages once the locale is not C.
LANGUAGE=en expect ja_JP.UTF-8 2 "tobiuox-cli: unknown command 'bogus'" bogus

# The help in Japanese; under C exactly what it was.
if ! LANG=ja_JP.UTF-8 "$cli" --help | grep -qF '使い方: tobiuox-cli COMMAND [ARGS]'; then
  echo "the help is not in Japanese"; fail=1
fi
LANG=ja_JP.UTF-8 "$cli" render --help | grep -qF '既定はデスクトップ版と同じ 310x351' ||
  { echo "render's help lacks the viewer's size in Japanese"; fail=1; }

# Data and numbers do not follow the language.
for args in "convert $sample --to utf-8" "convert $sample" "render $sample --state --do down" \
  "detect $sample" "glyph 889F 41"; do
  # shellcheck disable=SC2086
  LANG=C "$cli" $args >"$tmp/c" 2>&1
  # shellcheck disable=SC2086
  LANG=ja_JP.UTF-8 "$cli" $args >"$tmp/ja" 2>&1
  if ! cmp -s "$tmp/c" "$tmp/ja"; then
    echo "tobiuox-cli $args writes other bytes under Japanese"; fail=1
  fi
done
exit $fail
