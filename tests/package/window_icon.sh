#!/usr/bin/env bash
# Inside an X server: starts the installed tobiuox and checks that its window carries the
# icon from the icon theme. The program draws its own icon at 16 and 32 pixels only; the
# theme has 48 and 64 as well, so window icons of those sizes show the theme was found.
# (xprop reads only the start of a long property, so the larger ones do not show.)
set -euo pipefail
/usr/bin/tobiuox &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=
for _ in $(seq 100); do
  # The main window by its name, the caption "Tobiuo X  " (other windows of the program
  # carry "Tobiuo X" only in their class).
  window=$(xwininfo -root -tree 2>/dev/null |
    awk 'index($0, "\"Tobiuo X  \":") {print $1; exit}' || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "tobiuox ended before its window appeared"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window of tobiuox appeared"; exit 1; }
# The icon may land a moment after the window appears.
sizes=
for _ in $(seq 100); do
  sizes=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u || true)
  grep -q 'Icon (64 x 64)' <<<"$sizes" && break
  sleep 0.1
done
echo "window icon sizes:" $sizes
for size in 16 32 48 64; do
  grep -q "Icon ($size x $size)" <<<"$sizes" || { echo "the window icon is not the theme's"; exit 1; }
done
