#!/usr/bin/env bash
# Every message of the sources has its Japanese translation: the template is extracted
# afresh from src/, so that a message added anywhere without one fails here.
#   check_catalog.sh PO_DIR
set -euo pipefail
po_dir=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$root/scripts/extract_messages.sh" "$tmp/fresh.pot" 2>/dev/null
fail=0
# A message that is never marked never reaches the template: the failures of tobiuox-cli and
# the file messages are built from marked texts only.
unmarked=$(cd "$root" && grep -nE '(UsageError|FileFailure)\{[^}]*"' src/cli/*.cpp |
  grep -vE '(Translate|TranslatePlural)\(' ||
  true)
unmarked+=$(cd "$root" && grep -nE 'return "' src/fileio/file_error.cpp || true)
if [ -n "$unmarked" ]; then
  echo "messages not marked for translation (Translate() or TRANSLATABLE()):"
  echo "$unmarked"
  fail=1
fi
while read -r lang; do
  case $lang in '' | '#'*) continue ;; esac
  msgmerge --quiet --no-fuzzy-matching --output-file="$tmp/$lang.po" "$po_dir/$lang.po" \
    "$tmp/fresh.pot"
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$tmp/$lang.po" 2>&1) || {
    echo "$lang.po: $stats"
    fail=1
    continue
  }
  echo "$lang.po: $stats"
  if grep -qE 'untranslated|fuzzy' <<<"$stats"; then
    echo "$lang.po lacks translations:"
    msgattrib --untranslated "$tmp/$lang.po" | grep -A1 '^msgid' | head -40
    msgattrib --only-fuzzy "$tmp/$lang.po" | grep -A1 '^msgid' | head -40
    fail=1
  fi
  # Messages the sources no longer have stay out of the catalog.
  if msgattrib --only-obsolete "$tmp/$lang.po" | grep -q '^#~ msgid'; then
    echo "$lang.po keeps messages the sources no longer have:"
    msgattrib --only-obsolete "$tmp/$lang.po" | grep '^#~ msgid'
    fail=1
  fi
done <"$po_dir/LINGUAS"
exit $fail
