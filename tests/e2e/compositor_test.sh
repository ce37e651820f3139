#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill window on a real headless KWin or mutter, natively on Wayland or
# through XWayland, at scale 1 or 2. A docked test panel (panel.py, through
# XWayland, which both compositors take struts from) keeps a strip at the
# top off the work area.
#
# Usage: compositor_test.sh DORVELIK COMPOSITOR PLATFORM SCALE CASE OUTPUT_DIR
#   COMPOSITOR kwin or mutter; PLATFORM wayland (Qt's native platform) or
#   xcb (through XWayland); CASE one of
#   place   the window's frame is the work area: on the output, off the
#           panel's strip, also after the panel got thinner; the answer box
#           is inside the window and more than 0 pixels high, and when the
#           window's inside gets higher the box gets as much higher with its
#           top where it was. On KWin a screenshot shows the window whole
#           where its frame is and the panel's strip untouched
#           (OUTPUT_DIR/compositor-...-place.png)
#   drill   Начать, the right answer clicked into the box and typed, Оk!,
#           Результат: 1 task, 1 right, grade 5, read over AT-SPI
#   held    the panel grows until the box would lose more than its height:
#           it keeps a line of its font, and the answer is clicked into it,
#           typed and taken; with the panel thin again it is as it was
#   keep    an un-maximise, a move and a resize carried out by the
#           compositor each end with the window maximised on the work area
# Clicks and keys go through the compositor (compositor_input.py), at the
# places AT-SPI gives, taken onto the screen (compositor_window.sh).
# shellcheck source=tests/e2e/wayland_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_desktop.sh"
wd_enter "$2" "$4" "$@"

program=$1 platform=$3 case=$5 output_dir=$6
app=$(basename "$program")
name=compositor-$WD_COMPOSITOR-$platform-scale$WD_SCALE-$case
# The AT-SPI helpers, in this session rather than on an X desktop of their own.
# shellcheck source=tests/e2e/atspi_session.sh
E2E_INSIDE_ATSPI=1 source "$e2e_dir/atspi_session.sh"
# shellcheck source=tests/e2e/compositor_window.sh
source "$e2e_dir/compositor_window.sh"
# shellcheck source=tests/e2e/panel.sh
source "$e2e_dir/panel.sh"
trap 'panel_stop; [[ -n $CW_PID ]] && hd_end_process "$CW_PID"; wd_stop; cleanup' EXIT
name_drill_controls "[Дорвелик].0"
window_node="[Дорвелик]"

# How long the window may take to reach the work area once the program has
# gone quiet after a change.
FOLLOW_TIMEOUT=5
# The panel's thickness, in the X screen's pixels: at the start, thinner
# for the box to grow, and so thick that the box would lose its height.
panel_start_thickness=100
panel_thin_thickness=60

fail() {
  echo "FAIL ($WD_COMPOSITOR, $platform, scale $WD_SCALE, $case): $*" >&2
  [[ -n $CW_PID ]] && app_pid=$CW_PID
  report_program
  wd_dump_logs
  exit 1
}

# on_work_area: the frame is the work area. ON_SEEN tells both and the
# output, for a message.
on_work_area() {
  local frame area output
  frame=$(cw_frame 2>&1) || frame="unknown ($frame)"
  area=$(cw_work_area 2>&1) || area="unknown ($area)"
  output=$(cw_output 2>&1) || output="unknown ($output)"
  ON_SEEN="the frame is $(x_geometry "$frame"), the work area $(x_geometry "$area"), the output $(x_geometry "$output")"
  if [[ $platform == xcb ]]; then
    ON_SEEN+=", _NET_WM_STATE $(hd_window_state_text "$CW_XWINDOW")"
  fi
  [[ $frame == "$area" ]] && cw_maximised
}

# settled_on_work_area WHEN: once the program has gone quiet, the frame
# comes onto the work area within FOLLOW_TIMEOUT, or the test fails.
settled_on_work_area() {
  hd_wait_until_idle "$CW_PID" 0.5 "$WINDOW_TIMEOUT" || fail "$1: the program did not settle"
  wait_until "$FOLLOW_TIMEOUT" on_work_area || fail "$1: $ON_SEEN"
  echo "$1: $ON_SEEN"
}

# The window's inside and the answer box's rectangle within it, both as
# AT-SPI gives them: "X Y WIDTH HEIGHT".
inside() { probe extents "$window_node"; }
box_in_window() {
  local wx wy x y width height
  read -r wx wy _ _ < <(inside) || return 1
  read -r x y width height < <(probe extents "$answer_box") || return 1
  echo $((x - wx)) $((y - wy)) "$width" "$height"
}

# click CONTROL LABEL: a click through the compositor in the middle of the
# control, which must lie inside the window's inside: elsewhere the tree
# and the screen disagree, and the click would land on something else.
click() {
  local control=$1 label=$2 x y width height wx wy ww wh sx sy
  read -r x y width height < <(probe extents "$control") || fail "no rectangle for \"$label\" ($control)"
  read -r wx wy ww wh < <(inside) || fail "no rectangle for the window's inside"
  ((width > 0 && height > 0 && x >= wx && y >= wy && x + width <= wx + ww && y + height <= wy + wh)) ||
    fail "\"$label\" is at ${width}x${height}+$x+$y, outside the window's inside ${ww}x${wh}+$wx+$wy"
  read -r sx sy < <(cw_to_screen $((x + width / 2)) $((y + height / 2))) ||
    fail "could not tell where \"$label\" is on the screen"
  wd_input move "$sx" "$sy" click || fail "could not click \"$label\" at $sx,$sy"
}

# answer_right: Начать, the product of the pair clicked into the box and
# typed, Оk!, Результат: one right answer of one.
answer_right() {
  click "$start_button" "Начать"
  expect "Начать did not start a series" "$answer_box:enabled=true" "$ok_button:enabled=true"
  local first second
  first=$(probe read "$left_factor:name") || fail "could not read the left factor"
  second=$(probe read "$right_factor:name") || fail "could not read the right factor"
  [[ $first =~ ^([0-9]|10)$ && $second =~ ^([0-9]|10)$ ]] ||
    fail "the pair reads '$first' x '$second', not two factors from 0 to 10"
  click "$answer_box" "the answer box"
  expect "the answer box did not take the keyboard focus from a click" "$answer_box:focused=true"
  wd_input type $((first * second)) || fail "could not type the answer"
  expect "the typed answer $((first * second)) did not arrive in the answer box" \
    "$answer_box:text=$((first * second))"
  typed_line_height=$(probe line-height "$answer_box") || fail "no line height for the typed answer"
  click "$ok_button" "Оk!"
  expect "Оk! did not take the answer" "$answer_box:text="
  click "$result_button" "Результат"
  expect "Результат does not show 1 task, 1 right, grade 5" \
    "$task_count:name=1" "$right_count:name=1" "$grade:name=5"
  echo "the drill took $((first * second)) for $first x $second: 1 task, 1 right, grade 5"
}

# panel_strip: the panel's strip at the top, in the compositor's pixels.
panel_strip() {
  local thickness=$1 ox oy ow
  read -r ox oy ow _ < <(cw_output)
  echo "$ox" "$oy" "$ow" $((thickness * $(_cw_x_unit)))
}

mkdir -p "$output_dir"
panel_start top "$panel_start_thickness" || fail "the test panel did not take its strip off the work area"
# KWin puts a dock that asks for no place in the middle of the screen; a
# move of its own puts it on its strip.
panel_set top "$panel_start_thickness" || fail "the test panel did not move onto its strip"
cw_launch "$platform" "$program" || fail "the window did not come up"
settled_on_work_area "at start-up"

case $case in
  place)
    read -r _ _ ww wh < <(inside) || fail "no rectangle for the window's inside"
    read -r bx by bw bh < <(box_in_window) || fail "no rectangle for the answer box"
    echo "the window's inside is ${ww}x$wh, the box ${bw}x$bh+$bx+$by in it"
    ((bh > 0)) || fail "the answer box is $bh pixels high: nothing can be typed into it"
    ((bx >= 0 && by >= 0 && bx + bw <= ww && by + bh <= wh)) ||
      fail "the answer box ${bw}x$bh+$bx+$by is not inside the window's inside ${ww}x$wh"
    panel_set top "$panel_thin_thickness" || fail "the panel did not get thinner"
    settled_on_work_area "with the panel thinner"
    read -r _ _ _ wh2 < <(inside) || fail "no rectangle for the window's inside"
    read -r bx2 by2 bw2 bh2 < <(box_in_window) || fail "no rectangle for the answer box"
    echo "the window's inside is $((wh2 - wh)) higher, the box ${bw2}x$bh2+$bx2+$by2"
    ((wh2 > wh)) || fail "the window's inside did not get higher with the panel thinner: $wh, then $wh2"
    ((by2 == by && bh2 - bh == wh2 - wh)) ||
      fail "the window's inside got $((wh2 - wh)) higher, the box $((bh2 - bh)) with its top" \
        "moved from $by to $by2; anchored top and bottom it gets as much higher with its top kept"
    if [[ $WD_COMPOSITOR == kwin ]]; then
      window_id=$(_cw_kwin_window "c.internalId") || window_id=""
      [[ -n $window_id ]] || fail "KWin did not tell the window's id"
      shot=$(timeout 30 /usr/bin/python3 "$e2e_dir/kwin_screenshot.py" "$output_dir/$name.png" "$window_id" \
        "$(cw_frame)" "$(panel_strip "$panel_thin_thickness")" 2>&1) ||
        fail "the screenshot $output_dir/$name.png: $shot"
      echo "the screenshot shows the window whole and the panel's strip untouched: $output_dir/$name.png"
    fi
    ;;
  drill)
    answer_right
    ;;
  held)
    read -r _ _ _ wh < <(inside) || fail "no rectangle for the window's inside"
    start_box=$(box_in_window) || fail "no rectangle for the answer box"
    read -r _ _ _ bh <<<"$start_box"
    # Thick enough that the window's inside loses more than the box's height.
    read -r _ screen_height < <(hd_screen_size)
    thick=$((panel_start_thickness + (bh + 40) * $(_cw_surface_unit) / $(_cw_x_unit)))
    ((screen_height - thick > 100)) || fail "no room for a panel of $thick on a screen $screen_height high"
    panel_set top "$thick" || fail "the panel did not grow to $thick"
    settled_on_work_area "with the panel $thick high"
    read -r _ held_top _ held_height < <(box_in_window) || fail "no rectangle for the answer box"
    read -r _ _ _ held_inside < <(inside) || fail "no rectangle for the window's inside"
    echo "the window's inside lost $((wh - held_inside)), the box is $held_height high at $held_top"
    ((held_height > 0)) || fail "the answer box is $held_height pixels high: nothing can be typed into it"
    read -r _ start_top _ _ <<<"$start_box"
    ((held_top == start_top)) || fail "the box's top moved from $start_top to $held_top"
    answer_right
    ((held_height >= typed_line_height)) ||
      fail "the box is $held_height high, less than the $typed_line_height of a line of its font"
    panel_set top "$panel_start_thickness" || fail "the panel did not get thin again"
    settled_on_work_area "with the panel as at the start"
    back_box=$(box_in_window) || fail "no rectangle for the answer box"
    [[ $back_box == "$start_box" ]] ||
      fail "with the panel as at the start the box is at $back_box, at the start it was at $start_box"
    ;;
  keep)
    # Each the compositor's own way; a fault is told at the end, so that
    # every way is tried.
    if [[ $WD_COMPOSITOR == kwin ]]; then
      ways=("un-maximise|c.setMaximize(false, false)"
        "move|var g = c.frameGeometry; c.frameGeometry = {x: g.x + 150, y: g.y + 120, width: g.width, height: g.height}"
        "resize|var g = c.frameGeometry; c.frameGeometry = {x: g.x, y: g.y, width: g.width / 2, height: g.height / 2}")
    else
      # Mutter's own key bindings: Super+Down un-maximises, Alt+F7 and
      # Alt+F8 start a move and a resize with the arrow keys.
      ways=("un-maximise|key super+down"
        "move|key alt+f7 $(printf 'key right %.0s' {1..10}) $(printf 'key down %.0s' {1..5}) key return"
        "resize|key alt+f8 $(printf 'key left %.0s' {1..10}) $(printf 'key up %.0s' {1..10}) key return")
    fi
    faults=()
    for way in "${ways[@]}"; do
      way_name=${way%%|*} way_action=${way#*|}
      frame_before=$(cw_frame) || fail "no frame before the $way_name"
      if [[ $WD_COMPOSITOR == kwin ]]; then
        kwin_eval "var c = workspace.clientList().filter(function (w) { return w.pid == $CW_PID; })[0]; $way_action" ||
          fail "KWin did not carry out the $way_name"
      else
        # shellcheck disable=SC2086 # the keys, one word each
        wd_input $way_action || fail "could not press the keys of the $way_name"
      fi
      right_after=$(cw_frame 2>&1) || true
      hd_wait_until_idle "$CW_PID" 0.5 "$WINDOW_TIMEOUT" || fail "after the $way_name the program did not settle"
      if wait_until "$FOLLOW_TIMEOUT" on_work_area; then
        echo "the $way_name: right after it the frame was $(x_geometry "$right_after"), then $ON_SEEN"
      else
        faults+=("after the $way_name (the frame was $(x_geometry "$frame_before") before it) $ON_SEEN")
        # The next way starts from a maximised window, as the pupil's does.
        if [[ $WD_COMPOSITOR == kwin ]]; then
          kwin_eval "var c = workspace.clientList().filter(function (w) { return w.pid == $CW_PID; })[0];
            c.setMaximize(true, true)" || true
        else
          wd_input key alt+f10 || true
        fi
        wait_until "$FOLLOW_TIMEOUT" on_work_area || true
      fi
    done
    ((${#faults[@]} == 0)) || fail "$(printf '%s\n' "${faults[@]}")"
    ;;
  *) fail "unknown case: $case" ;;
esac
echo "$name: passed"
