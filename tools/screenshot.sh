#!/usr/bin/env bash
# Retakes docs/screenshot.png: the program started on the sample text under Openbox on a
# virtual X server of its own, captured with its frame. The text is opened from a neutral
# path, since the title bar shows it (default /home/kana/sample.txt; the folder is made).
#   tools/screenshot.sh [TEXT_PATH]
set -euo pipefail
cd "$(dirname "$0")/.."
text=${1:-/home/kana/sample.txt}
mkdir -p "$(dirname "$text")"
cp samples/sample.txt "$text"
exec tests/gui/run_on_xvfb.sh openbox bash -c '
  set -euo pipefail
  export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GDK_SCALE=1 LANG=C.UTF-8 XDG_CONFIG_HOME=$(mktemp -d)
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
shot.crop(shot.getbbox()).save(\"docs/screenshot.png\")"
  kill "$pid"' _ "$text"
