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

# Waits up to $1 seconds for the command after it to succeed; gives up at once when the
# command answers 2.
wait_for() {
  local limit=$(($(date +%s%N) + $1 * 1000000000))
  shift
  local status=0
  until "$@"; do
    status=$?
    [ "$status" -ne 2 ] || return 2
    [ "$(date +%s%N)" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! wait_for 20 test -s "$work/display"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# The server names its display a moment before it takes connections. (-noreset: a server
# that reset when its last client left would turn away the next one while it resets.)
if ! wait_for 20 xprop -root -len 0 >/dev/null 2>&1; then
  echo "Xvfb takes no connections on $DISPLAY:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

if [ "$wm" != none ]; then
  case "$wm" in
    openbox) openbox >"$work/wm.log" 2>&1 & ;;
    icewm) icewm >"$work/wm.log" 2>&1 & ;;
    metacity) metacity --replace >"$work/wm.log" 2>&1 & ;;
    *) echo "unknown window manager: $wm" >&2; exit 2 ;;
  esac
  pids+=($!)
  wm_pid=$!
  # Ready once it has announced itself on the root window; a manager that quit is no
  # reason to wait longer.
  wm_ready() {
    kill -0 "$wm_pid" 2>/dev/null || return 2
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  if ! wait_for 20 wm_ready; then
    echo "$wm did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
fi

"$@"
