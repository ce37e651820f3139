#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill window on a real headless KWin or mutter, natively on Wayland or
# through XWayland, at scale 1 or 2. A docked test panel (panel.py, through
# XWayland, which both compositors take struts from) keeps a strip at the
# top off the work area.
#
# Usage: kwin_mutter_test.sh DORVELIK OUTPUT_DIR COMPOSITOR SCALE PLATFORM CASE
#   COMPOSITOR kwin or mutter; PLATFORM native (Qt's wayland platform) or
#   xwayland; CASE one of
#   place   the window's frame is the work area: on the output, off the
#           panel's strip, also after the panel got thinner; the answer box
#           is inside the window and more than 0 pixels high, and when the
#           window's inside gets higher the box gets as much higher with its
#           top where it was. On KWin a screenshot shows the window whole
#           where its frame is and the panel's strip untouched
#           (OUTPUT_DIR/kwin-SCALE-PLATFORM-place.png)
#   drill   Начать, the right answer clicked into the box and typed, Оk!,
#           Результат: 1 task, 1 right, grade 5, read over AT-SPI
#   held    the panel grows until the box would lose more than its height:
#           it keeps a line of its font, and the answer is clicked into it,
#           typed and taken; with the panel thin again it is as it was
#   keep    an un-maximise, a move, a resize and a drag of the title bar
#           carried out by the compositor each end with the window
#           maximised on the work area; natively on KWin, whose own resize
#           keeps the window maximised at the size the user chose, the
#           program's window takes exactly that size
# Clicks and keys go through the compositor (compositor_input.py), at the
# places AT-SPI gives, taken onto the compositor's layout.
# shellcheck source=tests/e2e/compositor_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/compositor_session.sh"
cs_enter "$@"
# shellcheck source=tests/e2e/kwin_mutter_session.sh
source "$e2e_dir/kwin_mutter_session.sh"

compositor=$3 scale=$4 platform=$5 case=$6
app=$(basename "$CS_PROGRAM")
name=$compositor-$scale-$platform-$case
trap 'panel_stop; cleanup; cs_stop' EXIT
name_drill_controls "[Дорвелик].0"
window_node="[$CS_WINDOW_TITLE]"

# The AT-SPI helpers click through the compositor.
# shellcheck disable=SC2317 # called by click
click_window_inside() { probe extents "$window_node"; }
# shellcheck disable=SC2317 # called by click
click_at() {
  local x y
  read -r x y < <(km_from_atspi "$1" "$2") || return 1
  km_input move "$x" "$y" click
}

# How long the window may take to reach the work area once the program has
# gone quiet after a change: a couple of seconds, as the rule says.
PLACE_TIMEOUT=3
# The panel's thickness in the output's own pixels, at the start and
# thinner for the box to grow; panel_thickness turns it into the X
# screen's, which are KWin's logical pixels but mutter's output pixels.
panel_start_thickness=100
panel_thin_thickness=60
panel_thickness() {
  if [[ $compositor == kwin ]]; then echo $(($1 / scale)); else echo "$1"; fi
}

fail() {
  echo "FAIL ($compositor, $platform, scale $scale, $case): $*" >&2
  km_dump_logs
  report_program
  exit 1
}

# on_work_area: the frame is the work area, and natively the window is
# maximised where the compositor tells. Through XWayland both window
# managers publish the work area, and there the program keeps a window the
# user un-maximised on it in the normal state, the state the user chose.
# `seen` tells all, for a message.
on_work_area() {
  local facts frame area
  facts=$(cs_window_geometry 2>&1) || facts="none: $facts"
  frame=$(sed -n 's/^frame //p' <<<"$facts")
  area=$(sed -n 's/^work_area //p' <<<"$facts")
  seen="${facts//$'\n'/, }; maximised: $(km_state_text)"
  [[ -n $frame && $frame == "$area" ]] && { [[ $platform == xwayland ]] || km_maximised; }
}

# as_configured: KWin's own resize of a maximised native window keeps it
# maximised in every configure it sends, at the size the user chose; that
# size is the one the window system imposes, which a Wayland client takes
# as its work area. The frame lies on the work area and the program's
# window is exactly as large as KWin's surface for it. `seen` tells all.
as_configured() {
  local facts frame area surface inside
  facts=$(kwin_window "report('frame ' + rect(c.frameGeometry)); report('work_area ' + area(KWin.MaximizeArea));
    report('surface ' + rect(c.bufferGeometry));" 2>&1) || facts="none: $facts"
  frame=$(sed -n 's/^frame //p' <<<"$facts")
  area=$(sed -n 's/^work_area //p' <<<"$facts")
  surface=$(sed -n 's/^surface [-0-9]* [-0-9]* //p' <<<"$facts")
  inside=$(inside | awk '{print $3, $4}')
  seen="${facts//$'\n'/, }, the program's window $inside"
  [[ -n $frame && -n $surface ]] && within "$frame" "$area" && [[ $surface == "$inside" ]]
}

settle() { hd_wait_until_idle "$app_pid" 0.5 "$WINDOW_TIMEOUT" || fail "the program did not settle"; }

# settled_on_work_area WHEN: once the program has gone quiet, the window
# comes onto the work area within PLACE_TIMEOUT, or the test fails.
settled_on_work_area() {
  settle
  wait_until "$PLACE_TIMEOUT" on_work_area || fail "$1: $seen"
  echo "$1: $seen"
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

# answer_right: Начать, the product of the pair clicked into the box and
# typed, Оk!, Результат: one right answer of one. Leaves the height of a
# line of the box's font in typed_line_height.
answer_right() {
  cs_start_series "$start_button" "$answer_box" "$ok_button"
  local first second
  first=$(probe read "$task:number1") || fail "could not read the left factor"
  second=$(probe read "$task:number2") || fail "could not read the right factor"
  [[ $first =~ ^([0-9]|10)$ && $second =~ ^([0-9]|10)$ ]] ||
    fail "the pair reads '$first' x '$second', not two factors from 0 to 10"
  click "$answer_box" "the answer box"
  expect "the answer box did not take the keyboard focus from a click" "$answer_box:focused=true"
  cs_type $((first * second)) || fail "could not type the answer"
  expect "the typed answer $((first * second)) did not arrive in the answer box" \
    "$answer_box:text=$((first * second))"
  typed_line_height=$(probe line-height "$answer_box") || fail "no line height for the typed answer"
  click "$ok_button" "Оk!"
  expect "Оk! did not take the answer" "$answer_box:text="
  click "$result_button" "Результат"
  expect "Результат does not show 1 task, 1 right, grade 5" \
    "$task_count:number1=1" "$right_count:number1=1" "$grade:number1=5"
  echo "the drill took $((first * second)) for $first x $second: 1 task, 1 right, grade 5"
}

cs_start "$compositor" "$scale" || fail "$compositor did not start"
panel_start top "$(panel_thickness "$panel_start_thickness")" ||
  fail "the test panel did not take its strip off the work area"
# KWin puts a dock that asks for no place in the middle of the screen; a
# move of its own puts it on its strip.
panel_set top "$(panel_thickness "$panel_start_thickness")" || fail "the test panel did not move onto its strip"
if [[ $compositor/$platform == mutter/native ]]; then
  # The trace tells where mutter put the window (kwin_mutter_session.sh).
  WAYLAND_DEBUG=client cs_launch native || fail "the program did not start"
else
  cs_launch "$platform" || fail "the program did not start"
fi
wait_until "$WINDOW_TIMEOUT" cs_window_geometry >/dev/null ||
  fail "the window did not appear in $compositor's report: $(cs_window_geometry 2>&1)"
expect "the window does not open waiting for a series" \
  "$start_button:name=Начать" "$answer_box:name=Ответ" "$answer_box:enabled=false"
settled_on_work_area "at start-up"

case $case in
  place)
    read -r _ _ ww wh < <(inside) || fail "no rectangle for the window's inside"
    read -r bx by bw bh < <(box_in_window) || fail "no rectangle for the answer box"
    echo "the window's inside is ${ww}x$wh, the box ${bw}x$bh+$bx+$by in it"
    ((bh > 0)) || fail "the answer box is $bh pixels high: nothing can be typed into it"
    ((bx >= 0 && by >= 0 && bx + bw <= ww && by + bh <= wh)) ||
      fail "the answer box ${bw}x$bh+$bx+$by is not inside the window's inside ${ww}x$wh"
    panel_set top "$(panel_thickness "$panel_thin_thickness")" || fail "the panel did not get thinner"
    settled_on_work_area "with the panel thinner"
    read -r _ _ _ wh2 < <(inside) || fail "no rectangle for the window's inside"
    read -r bx2 by2 bw2 bh2 < <(box_in_window) || fail "no rectangle for the answer box"
    echo "the window's inside is $((wh2 - wh)) higher, the box ${bw2}x$bh2+$bx2+$by2"
    ((wh2 > wh)) || fail "the window's inside did not get higher with the panel thinner: $wh, then $wh2"
    ((by2 == by && bh2 - bh == wh2 - wh)) ||
      fail "the window's inside got $((wh2 - wh)) higher, the box $((bh2 - bh)) with its top" \
        "moved from $by to $by2; anchored top and bottom it gets as much higher with its top kept"
    if [[ $compositor == kwin ]]; then
      window_id=$(kwin_window "report(c.internalId);") || window_id=""
      [[ -n $window_id ]] || fail "KWin did not tell the window's id"
      read -r ox oy ow _ < <(cs_fact output) || fail "no output in KWin's report"
      strip="$ox $oy $ow $(panel_thickness "$panel_thin_thickness")"
      shot=$(timeout 30 /usr/bin/python3 "$e2e_dir/kwin_screenshot.py" "$CS_OUT/$name.png" "$window_id" \
        "$(cs_fact frame)" "$strip" 2>&1) || fail "the screenshot $name.png: $shot"
      echo "the screenshot shows the window whole and the panel's strip untouched: $name.png"
    fi
    ;;
  drill)
    answer_right
    ;;
  held)
    read -r _ _ _ wh < <(inside) || fail "no rectangle for the window's inside"
    start_box=$(box_in_window) || fail "no rectangle for the answer box"
    read -r _ start_top _ bh <<<"$start_box"
    # Thick enough that the window's inside loses more than the box's height.
    thick=$((panel_start_thickness + (bh + 40) * scale))
    panel_set top "$(panel_thickness "$thick")" || fail "the panel did not grow to $thick"
    settled_on_work_area "with the panel $thick high"
    read -r _ held_top _ held_height < <(box_in_window) || fail "no rectangle for the answer box"
    read -r _ _ _ held_inside < <(inside) || fail "no rectangle for the window's inside"
    echo "the window's inside lost $((wh - held_inside)), the box is $held_height high at $held_top"
    ((held_height > 0)) || fail "the answer box is $held_height pixels high: nothing can be typed into it"
    ((held_top == start_top)) || fail "the box's top moved from $start_top to $held_top"
    answer_right
    ((held_height >= typed_line_height)) ||
      fail "the box is $held_height high, less than the $typed_line_height of a line of its font"
    panel_set top "$(panel_thickness "$panel_start_thickness")" || fail "the panel did not get thin again"
    settled_on_work_area "with the panel as at the start"
    back_box=$(box_in_window) || fail "no rectangle for the answer box"
    [[ $back_box == "$start_box" ]] ||
      fail "with the panel as at the start the box is at $back_box, at the start it was at $start_box"
    ;;
  keep)
    # Each the compositor's own way; a fault is told at the end, so that
    # every way is tried.
    # A way is its name, a KWin script on the window (`c`) and input through
    # the compositor, either of them empty, and what it must end with
    # (on_work_area unless told).
    read -r fx fy fw _ < <(cs_fact frame) || fail "no frame to drag"
    title_x=$((fx + fw / 2)) title_y=$((fy + 12))
    drag="move $title_x $title_y sleep 0.1 down sleep 0.1 $(for step in 1 2 3 4 5; do
      printf 'move %d %d sleep 0.05 ' $((title_x - 40 * step)) $((title_y + 30 * step))
    done) up"
    move_keys="$(printf 'key right %.0s' {1..10}) $(printf 'key down %.0s' {1..5}) key return"
    resize_keys="$(printf 'key left %.0s' {1..10}) $(printf 'key up %.0s' {1..10}) key return"
    if [[ $compositor == kwin ]]; then
      # What a user does: KWin's own move and resize with the arrow keys (its
      # Alt+F7 and Alt+F8, which this session has no shortcuts for), and a
      # drag of Qt's title bar. Natively KWin resizes a maximised window and
      # still says it is maximised: that size is the work area to a client.
      resized=on_work_area
      [[ $platform != native ]] || resized=as_configured
      ways=("un-maximise|c.setMaximize(false, false)|"
        "move|workspace.slotWindowMove()|$move_keys"
        "drag of the title bar||$drag"
        "resize|workspace.slotWindowResize()|$resize_keys|$resized")
      maximise="c.setMaximize(true, true)"
    else
      # Mutter's own key bindings: Super+Down un-maximises, Alt+F7 and
      # Alt+F8 start a move and a resize with the arrow keys (which mutter
      # does not start on a maximised window: they leave it as it was). A
      # drag of the title bar, Qt's natively and mutter's through XWayland,
      # takes the window out of the maximised state and moves it.
      ways=("un-maximise||key super+down"
        "move||key alt+f7 $move_keys"
        "resize||key alt+f8 $resize_keys"
        "drag of the title bar||$drag")
      maximise="key super+up"
    fi
    faults=()
    for way in "${ways[@]}"; do
      IFS='|' read -r way_name way_script way_input way_end <<<"$way"
      frame_before=$(cs_fact frame) || fail "no frame before the $way_name"
      if [[ -n $way_script ]]; then
        kwin_window "$way_script" >/dev/null || fail "KWin did not carry out the $way_name"
      fi
      if [[ -n $way_input ]]; then
        # shellcheck disable=SC2086 # the keys, one word each
        km_input $way_input || fail "could not give the input of the $way_name"
      fi
      right_after=$(cs_fact frame 2>&1) || true
      settle
      if wait_until "$PLACE_TIMEOUT" "${way_end:-on_work_area}"; then
        echo "the $way_name: right after it the frame was $right_after, then $seen"
      else
        faults+=("after the $way_name (the frame was $frame_before before it) $seen")
        # The next way starts from a maximised window, as the pupil's does.
        if [[ $compositor == kwin ]]; then
          kwin_window "$maximise" >/dev/null || true
        else
          # shellcheck disable=SC2086 # the keys, one word each
          km_input $maximise || true
        fi
        settle
        wait_until "$PLACE_TIMEOUT" on_work_area || true
      fi
    done
    ((${#faults[@]} == 0)) || fail "$(printf '%s\n' "${faults[@]}")"
    ;;
  *) fail "unknown case: $case" ;;
esac
echo "$name: passed"
