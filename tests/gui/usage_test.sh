#!/usr/bin/env bash
# The window program's command line: a wrong option or a second file is refused in the
# program's own words (one line naming it, status 2, nothing on standard output), before
# the toolkit starts, so that no display is needed.
set -u
program=$1
fail=0
check() {
  local want=$1
  shift
  local out err status
  out=$(env -u DISPLAY "$program" "$@" 2>/tmp/usage_err.$$)
  status=$?
  err=$(cat /tmp/usage_err.$$)
  rm -f /tmp/usage_err.$$
  if [ "$status" != 2 ] || [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" != 1 ] ||
    [[ "$err" != *"$want"* ]] || [[ "$err" != *"tobiuox --help"* ]]; then
    echo "tobiuox $*: status $status, stdout '$out', stderr '$err'"
    fail=1
  fi
}
check "'--bogus'" --bogus
check "'-x'" -x a.txt
check "'b.txt'" a.txt b.txt
check "'--bogus'" -- a.txt --bogus
exit $fail
