# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A docked panel on $DISPLAY (panel.py), and the work area it leaves. Source
# this file after scripts/lib/x11-window.sh, then:
#
#   panel_start bottom 40     # returns once _NET_WORKAREA has shrunk
#   panel_set left 80         # moves it; returns once the work area shows it
#   read -r x y width height < <(hd_work_area)
#   covers_work_area "$window" || fail "not on the work area: $COVER_SEEN"
#   panel_stop                # also safe when no panel runs
#
# Waits are bounded by PANEL_TIMEOUT seconds and fail with a message on
# stderr that tells the work area seen.

PANEL_TIMEOUT=${PANEL_TIMEOUT:-10}
PANEL_PID=""
PANEL_DIR=""
_panel_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/panel.py

panel_error() { echo "panel: $*" >&2; }

# The work area a panel at EDGE of THICKNESS pixels leaves of the screen.
panel_work_area() {
  local edge=$1 thickness=$2 width height
  read -r width height < <(hd_screen_size)
  case $edge in
    top) echo 0 "$thickness" "$width" $((height - thickness)) ;;
    bottom) echo 0 0 "$width" $((height - thickness)) ;;
    left) echo "$thickness" 0 $((width - thickness)) "$height" ;;
    right) echo 0 0 $((width - thickness)) "$height" ;;
    *) panel_error "no edge '$edge'"; return 1 ;;
  esac
}

# panel_wait_for_work_area "X Y WIDTH HEIGHT"
panel_wait_for_work_area() {
  local want=$1 seen status=0
  seen=$(hd_wait_for_work_area "$want" "$PANEL_TIMEOUT" "$PANEL_PID") || status=$?
  ((status != 0)) || return 0
  seen=${seen:-(none: no _NET_WORKAREA)}
  if ((status == 3)); then
    panel_error "the panel process ended; the work area is $seen"
  else
    panel_error "the work area is '$seen' after ${PANEL_TIMEOUT}s, expected '$want'"
  fi
  return 1
}

# panel_start EDGE THICKNESS
panel_start() {
  local want
  want=$(panel_work_area "$1" "$2") || return 1
  [[ -z $PANEL_PID ]] || { panel_error "a panel runs already"; return 1; }
  PANEL_DIR=$(mktemp -d "${TMPDIR:-/tmp}/test-panel.XXXXXX") || return 1
  mkfifo "$PANEL_DIR/control" || return 1
  /usr/bin/python3 "$_panel_script" "$PANEL_DIR/control" "$1" "$2" 2>"$PANEL_DIR/panel.err" &
  PANEL_PID=$!
  panel_wait_for_work_area "$want" || { _panel_dump_log; return 1; }
}

# panel_set EDGE THICKNESS: moves the running panel and resizes it.
panel_set() {
  local want
  want=$(panel_work_area "$1" "$2") || return 1
  [[ -n $PANEL_PID ]] || { panel_error "no panel runs"; return 1; }
  # The panel holds the pipe open itself; the bound is for a panel that
  # has gone, where opening the pipe would wait for ever. The inner shell
  # expands its own arguments.
  # shellcheck disable=SC2016
  timeout 5 bash -c 'echo "$1" >"$2"' panel_set "$1 $2" "$PANEL_DIR/control" ||
    { panel_error "could not write to the panel's control pipe"; return 1; }
  panel_wait_for_work_area "$want" || { _panel_dump_log; return 1; }
}

panel_stop() {
  [[ -n $PANEL_PID ]] && hd_end_process "$PANEL_PID"
  PANEL_PID=""
  if [[ -n $PANEL_DIR && -d $PANEL_DIR ]]; then rm -rf "$PANEL_DIR"; fi
  PANEL_DIR=""
}

_panel_dump_log() {
  [[ -s $PANEL_DIR/panel.err ]] || return 0
  echo "--- stderr of the panel" >&2
  cat "$PANEL_DIR/panel.err" >&2
}

# "X Y WIDTH HEIGHT" -> "WIDTHxHEIGHT+X+Y", as X geometries are written.
x_geometry() {
  local x y width height
  read -r x y width height <<<"$1"
  echo "${width}x${height}+$x+$y"
}

# covers_work_area WINDOW: true if the window's frame, decorations included,
# is the work area (_NET_WORKAREA, or UNPUBLISHED_WORK_AREA where set). Either way COVER_SEEN tells both, for a message.
covers_work_area() {
  local frame area
  frame=$(hd_frame_geometry "$1" 2>/dev/null) || frame="none"
  # A test that has taken the published work area away names the one the
  # window manager still keeps windows in.
  area=${UNPUBLISHED_WORK_AREA:-$(hd_work_area 2>/dev/null || echo none)}
  # shellcheck disable=SC2034 # for the caller's messages
  COVER_SEEN="the frame is $(x_geometry "$frame"), the work area $(x_geometry "$area")"
  [[ $frame == "$area" && $frame != none ]]
}
