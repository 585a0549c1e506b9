#!/usr/bin/env bash
# Retakes docs/screenshot.png: the program started on the sample text under Openbox on a
# virtual X server of its own, captured with its frame. The text is opened from a neutral
# path, since the title bar shows it (default /home/kana/sample.txt; the folder is made).
# With a locale, the program speaks its language and the picture is
# docs/screenshot-LANGUAGE.png (ja_JP.UTF-8 makes docs/screenshot-ja.png).
#   tools/screenshot.sh [TEXT_PATH [LOCALE]]
set -euo pipefail
cd "$(dirname "$0")/.."
text=${1:-/home/kana/sample.txt}
locale=${2:-C.UTF-8}
out=docs/screenshot.png
[ "$locale" = C.UTF-8 ] || out=docs/screenshot-${locale%%_*}.png
mkdir -p "$(dirname "$text")"
cp samples/sample.txt "$text"
exec tests/gui/run_on_xvfb.sh openbox bash -c '
  set -euo pipefail
  export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 LANG=$2 XDG_CONFIG_HOME=$(mktemp -d)
  export TOBIUOX_LOCALEDIR=$PWD/build/locale
  build/src/app/tobiuox "$1" &
  pid=$!
  for _ in $(seq 100); do
    xwininfo -root -tree | grep -q "\"Tobiuo X " && break
    sleep 0.1
  done
  sleep 2  # the first paints
  # The screen is black but for the window and its frame: crop to what is not black.
  /usr/bin/python3 -c "
from PIL import ImageGrab
shot = ImageGrab.grab().convert(\"RGB\")
shot.crop(shot.getbbox()).save(\"$3\")"
  kill "$pid"' _ "$text" "$locale" "$out"
