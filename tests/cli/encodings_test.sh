#!/usr/bin/env bash
# tobiuox-cli's --from and --to on real text: the UTF-8 and EUC-JP forms of the bundled
# Shift-JIS sample, made with iconv here, read as iconv reads them; the output in UTF-8 as
# iconv writes it; and a bad byte reported where iconv reports it.
set -u
cli=$1
sample=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail=0
check() {  # check NAME EXPECTED-FILE ACTUAL-FILE
  if ! cmp -s "$2" "$3"; then
    echo "$1: differs"; diff <(od -An -tx1 -v "$2") <(od -An -tx1 -v "$3") | head -10; fail=1
  fi
}

cp "$sample" "$TMP/s.txt"
iconv -f CP932 -t UTF-8 "$TMP/s.txt" >"$TMP/u.txt" || exit 1
# EUC-JP has no NEC row 13 (the circled digits of the last line): the lines before it.
head -n 10 "$TMP/s.txt" >"$TMP/s10.txt"
iconv -f CP932 -t EUC-JP "$TMP/s10.txt" >"$TMP/e.txt" || exit 1

# Input: the bytes the core reads are iconv's Shift-JIS of the text.
iconv -f UTF-8 -t CP932 "$TMP/u.txt" >"$TMP/want"
"$cli" convert "$TMP/u.txt" --from utf-8 --mode sjis >"$TMP/got"
check "utf-8 in" "$TMP/want" "$TMP/got"
iconv -f EUC-JP -t CP932 "$TMP/e.txt" >"$TMP/want"
"$cli" convert --from euc-jp --mode sjis <"$TMP/e.txt" >"$TMP/got"
check "euc-jp in" "$TMP/want" "$TMP/got"

# Output: the laid-out Shift-JIS as iconv writes it in UTF-8.
"$cli" convert "$TMP/s.txt" --mode sjis --to utf-8 >"$TMP/got"
check "utf-8 out" "$TMP/u.txt" "$TMP/got"
"$cli" convert "$TMP/e.txt" --from euc-jp --to utf-8 >"$TMP/got"
iconv -f EUC-JP -t CP932 "$TMP/e.txt" | iconv -f CP932 -t UTF-8 >"$TMP/want"
check "euc-jp in, utf-8 out" "$TMP/want" "$TMP/got"

# Detection and drawing see the same Shift-JIS text, as an edit and as File > Open.
for opened in "" --opened; do
  "$cli" render "$TMP/s.txt" $opened --size 200x120 --state -o "$TMP/want.pbm" >"$TMP/want"
  "$cli" render "$TMP/u.txt" $opened --from utf-8 --size 200x120 --state -o "$TMP/got.pbm" >"$TMP/got"
  check "render $opened state" "$TMP/want" "$TMP/got"
  check "render $opened picture" "$TMP/want.pbm" "$TMP/got.pbm"
done
"$cli" detect --from euc-jp "$TMP/e.txt" >"$TMP/got"
echo "3 S-JIS" >"$TMP/want"
check "detect euc-jp" "$TMP/want" "$TMP/got"

# A bad byte: exit 1 and the offset that iconv gives.
for enc in utf-8 euc-jp; do
  src=$TMP/u.txt
  [ $enc = euc-jp ] && src=$TMP/e.txt
  { head -c 100 "$src"; printf '\xff'; tail -c +101 "$src"; } >"$TMP/bad"
  where=$(iconv -f "$enc" -t CP932 "$TMP/bad" 2>&1 >/dev/null | grep -o 'position [0-9]*')
  "$cli" detect "$TMP/bad" --from $enc >/dev/null 2>"$TMP/err"
  status=$?
  if [ $status != 1 ] || [ -z "$where" ] || ! grep -q "illegal input sequence at $where\$" "$TMP/err"; then
    echo "bad $enc: status $status, iconv: '$where', ours: $(cat "$TMP/err")"; fail=1
  fi
done
exit $fail
