#!/usr/bin/env bash
# Extracts the messages of every source file under src/ into a gettext template:
#   scripts/extract_messages.sh OUT.pot
# Texts are marked with _() and wxPLURAL() in the window, with TRANSLATABLE(), Translate() and
# TranslatePlural() below it (i18n/translate.h).
set -euo pipefail
out=${1:?usage: extract_messages.sh OUT.pot}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$out.files"
xgettext --language=C++ --from-code=UTF-8 --package-name=tobiuox \
  --add-comments=TRANSLATORS: --sort-by-file --no-wrap \
  --keyword=_ --keyword=TRANSLATABLE --keyword=Translate --keyword=TranslatePlural:1,2 \
  --keyword=wxPLURAL:1,2 --keyword=wxTRANSLATE \
  --files-from="$out.files" --output="$out"
rm -f "$out.files"
