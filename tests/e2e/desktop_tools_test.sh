#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tools the placement tests stand on, tried on an ordinary window
# (xmessage) that does nothing about its place: the test panel takes its
# strip off the work area at every edge, the frame reader agrees with the
# window manager's frame extents, and every way of moving, sizing,
# maximising and minimising a window really does it. Without this, a tool
# that quietly did nothing would make "the window stays where it is" pass.
# Usage: desktop_tools_test.sh DORVELIK (the program is not used)
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/panel.sh
source "$e2e_dir/panel.sh"
trap 'panel_stop; hd_stop' EXIT

hd_start || fail "the headless desktop did not start"
read -r screen_width screen_height < <(hd_screen_size)
[[ $(hd_work_area) == "0 0 $screen_width $screen_height" ]] ||
  fail "without a panel the work area is '$(hd_work_area)', not the screen ${screen_width}x$screen_height"
panel_start bottom 40 || fail "the panel did not start"
for change in "top 60" "left 80" "right 50" "bottom 70" "bottom 40"; do
  # shellcheck disable=SC2086 # edge and thickness
  panel_set $change || fail "the panel did not move to $change"
done
read -r _ _ _ area_height < <(hd_work_area)
echo "the panel takes its strip at every edge; the work area is now $(x_geometry "$(hd_work_area)")"

hd_launch xmessage -geometry 300x200+100+100 "an ordinary window" 2>/dev/null
WINDOW=$(hd_wait_for_window Xmessage "$WINDOW_TIMEOUT" "$HD_LAST_PID") || fail "xmessage did not show its window"

# Text properties are read by the type they were written in and come out as
# UTF-8. set_property WINDOW NAME TYPE HEX writes the bytes as they are.
set_property() {
  /usr/bin/python3 - "$@" <<'EOF'
import sys
from Xlib import display
window, name, kind, data = sys.argv[1:]
desktop = display.Display()
target = desktop.create_resource_object("window", int(window, 0))
target.change_property(desktop.intern_atom(name), desktop.intern_atom(kind), 8, bytes.fromhex(data))
desktop.sync()
EOF
}
# The type, the bytes in hex, and the text they are (\n for a line break).
while read -r kind bytes text; do
  set_property "$WINDOW" TEST_TEXT "$kind" "$bytes" || fail "could not write a $kind property"
  text=$(printf '%b' "$text")
  seen=$(hd_window_text_property "$WINDOW" TEST_TEXT) || fail "the $kind property $bytes was not read"
  [[ $seen == "$text" ]] || fail "the $kind property $bytes reads '$seen', expected '$text'"
done <<'EOF'
STRING         636166e9               café
UTF8_STRING    d094d0bed180           Дор
COMPOUND_TEXT  636166e9               café
COMPOUND_TEXT  1b2d4cb4dee0           Дор
COMPOUND_TEXT  611b2547d0941b2540e9   aДé
STRING         610062                 a\nb
EOF
! hd_window_text_property "$WINDOW" NO_SUCH_PROPERTY >/dev/null || fail "a missing property was read"
echo "text properties are read in the encodings of their types"

# expect AFTER TEST...: waits a little for TEST to hold after AFTER.
expect() {
  local after=$1 deadline
  shift
  deadline=$(($(_hd_now_ms) + 3000))
  until "$@"; do
    (($(_hd_now_ms) < deadline)) ||
      fail "after $after: '$*' does not hold; frame $(x_geometry "$(hd_frame_geometry "$WINDOW")")," \
        "_NET_WM_STATE $(hd_window_state_text "$WINDOW")"
    sleep 0.1
  done
  echo "after $after: $*"
}

frame_is() { [[ $(hd_frame_geometry "$WINDOW") == "$*" ]]; }
client_size_is() { [[ $(hd_window_geometry "$WINDOW" | cut -d' ' -f3-) == "$*" ]]; }
not_maximised() { hd_window_in_state "$WINDOW" '!MAXIMIZED_VERT' '!MAXIMIZED_HORZ'; }
restored() { ! hd_window_minimised "$WINDOW" && hd_window_viewable "$WINDOW"; }
minimised() { hd_window_minimised "$WINDOW" && ! hd_window_viewable "$WINDOW"; }

# Two readings of the frame: the frame window itself, and the client's
# rectangle widened by the extents the window manager gives for it.
expect "mapping" client_size_is 300 200
mapfile -t extents < <(hd_window_cardinals "$WINDOW" _NET_FRAME_EXTENTS)
read -r x y width height < <(hd_window_geometry "$WINDOW")
from_extents="$((x - extents[0])) $((y - extents[2])) $((width + extents[0] + extents[1])) $((height + extents[2] + extents[3]))"
[[ $(hd_frame_geometry "$WINDOW") == "$from_extents" ]] ||
  fail "the frame is $(x_geometry "$(hd_frame_geometry "$WINDOW")"), but the client and its extents" \
    "(${extents[*]}) make $(x_geometry "$from_extents")"
read -r _ _ frame_width frame_height < <(hd_frame_geometry "$WINDOW")

timeout 10 xdotool windowmove "$WINDOW" 150 120 || fail "xdotool windowmove failed"
expect "xdotool windowmove to 150,120" frame_is 150 120 "$frame_width" "$frame_height"
hd_drag_title_bar "$WINDOW" 150 120 || fail "could not drag the title bar"
expect "a drag of the title bar by 150,120" frame_is 300 240 "$frame_width" "$frame_height"
hd_move_with_window_menu "$WINDOW" || fail "could not use Move on the window menu"
moved_down() { read -r x y _ < <(hd_frame_geometry "$WINDOW") && ((x == 300 && y > 240)); }
expect "Move on the window menu" moved_down
timeout 10 xdotool windowsize "$WINDOW" 400 300 || fail "xdotool windowsize failed"
expect "xdotool windowsize 400 300" client_size_is 400 300
hd_drag_frame_corner "$WINDOW" -100 -50 || fail "could not drag the sizing frame"
expect "a drag of the sizing frame's corner by -100,-50" client_size_is 300 250

hd_double_click_title_bar "$WINDOW" || fail "could not double-click the title bar"
expect "a double-click on the title bar" hd_window_maximised "$WINDOW"
expect "maximising" frame_is 0 0 "$screen_width" "$area_height"
hd_double_click_title_bar "$WINDOW" || fail "could not double-click the title bar"
expect "a second double-click" not_maximised
hd_set_maximised "$WINDOW" on || fail "could not maximise"
expect "maximising with wmctrl" hd_window_maximised "$WINDOW"
hd_set_maximised "$WINDOW" off || fail "could not restore"
expect "restoring with wmctrl" not_maximised

hd_minimise "$WINDOW" || fail "could not minimise"
expect "minimising" minimised
hd_activate "$WINDOW" || fail "could not restore from minimised"
expect "activating" restored
echo "every tool does what it says to an ordinary window"
