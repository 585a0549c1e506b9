#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, optionally under a window manager:
#   run_on_xvfb.sh none|openbox|icewm|metacity COMMAND [ARG...]
# The server takes a free display number itself (-displayfd), so runs side by side never
# race for one; the window manager counts as ready once it has announced itself on the
# root window.
set -euo pipefail
wm=$1
shift
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! wait_for 20 test -s "$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

if [ "$wm" != none ]; then
  case "$wm" in
    openbox) openbox >"$work/wm.log" 2>&1 & ;;
    icewm) icewm >"$work/wm.log" 2>&1 & ;;
    metacity) metacity --replace >"$work/wm.log" 2>&1 & ;;
    *) echo "unknown window manager: $wm" >&2; exit 2 ;;
  esac
  pids+=($!)
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  if ! wait_for 20 wm_ready; then
    echo "$wm did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
fi

"$@"
