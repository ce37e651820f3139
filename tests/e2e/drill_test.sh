#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill played as a pupil plays it: mouse clicks on the buttons, typed
# answers, Enter on the error box, on a desktop with a window manager. What
# the window shows is read over AT-SPI, as a screen reader reads it, so that
# the test needs no knowledge of how the program draws its labels.
#
# One right answer counts 1 of 1 with grade 5; then a new series, "abc" is
# rejected with the error box, which Enter closes, leaving the text and the
# pair in place; the result then shows 1 task, 0 right and the grade 5 of the
# series before, since a text that does not convert is counted but not
# graded. "Выход" ends the program with exit code 0.
#
# Usage: drill_test.sh DORVELIK OUTPUT_DIR
# Leaves error_box.png (the screen with the box) and drill.png (the window at
# the end) in OUTPUT_DIR. Exits 77 (skipped) when no AT-SPI bus can be had.
# shellcheck source=tests/e2e/atspi_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/atspi_session.sh" "$@"

program=$1 output_dir=$2
app=$(basename "$program")
# The error box is captioned with the application title, which for this
# file name is the name itself.
box_caption=$app
window_caption="Дорвелик"

# How long the error box may take to come and go; a healthy run takes a few
# seconds in all.
BOX_TIMEOUT=15

fail() {
  echo "FAIL in step $step_name: $*" >&2
  report_program
  exit 1
}

# The main window's controls, by their place on its client surface. The
# window is named, not counted, as the error box is a second window of the
# same application.
name_drill_controls "[$window_caption].0"

# read_field PATH:FIELD
read_field() {
  probe read "$1" || fail "could not read $1 over AT-SPI"
}

# type_answer TEXT: clicks into the answer box, as the instructions in the
# window say, and types TEXT; returns once the box holds it.
type_answer() {
  click "$answer_box" "the answer box"
  expect "the answer box did not take the keyboard focus from a click" "$answer_box:focused=true"
  timeout 10 xdotool type --delay 20 "$1" || fail "xdotool could not type '$1'"
  expect "the typed '$1' did not arrive in the answer box" "$answer_box:text=$1"
}

# The visible windows captioned like the error box, one id a line. Qt's
# hidden client-leader window carries the same name, but is never mapped.
error_boxes() {
  xdotool search --onlyvisible --name "^${box_caption}\$" 2>/dev/null || true
}

# Screenshots are taken once the program has painted and gone quiet.
settle() {
  hd_wait_until_idle "$app_pid" 0.5 "$WINDOW_TIMEOUT" || fail "the program did not settle for a screenshot"
}

mkdir -p "$output_dir"

step "1: start the program"
launch_program
wait_until "$WINDOW_TIMEOUT" hd_window_viewable "$window" || fail "window $window was not mapped"
wait_until "$WINDOW_TIMEOUT" hd_window_maximised "$window" ||
  fail "window $window is not maximised; _NET_WM_STATE: $(hd_window_state_text "$window")"
caption=$(hd_window_caption "$window") || fail "window $window has no caption"
[[ $caption == "$window_caption" ]] || fail "the window is captioned '$caption', not '$window_caption'"
# The program as it starts, waiting for "Начать"; the button names also make
# sure the paths lead to the controls they are taken for.
expect "the window does not open waiting for a series" \
  "$start_button:name=Начать" "$ok_button:name=Оk!" "$result_button:name=Результат" \
  "$exit_button:name=Выход" "$task:number1=0" "$task:number2=0" \
  "$answer_box:enabled=false" "$ok_button:enabled=false"

step "2: Начать puts up a pair"
click "$start_button" "Начать"
# The factors may well be drawn as 0 and 0 again, so the sign that the click
# was handled is the answer box, which only a started series enables.
expect "Начать did not start a series" "$answer_box:enabled=true" "$ok_button:enabled=true"
first=$(read_field "$task:number1")
second=$(read_field "$task:number2")
for factor in "$first" "$second"; do
  [[ $factor =~ ^([0-9]|10)$ ]] || fail "the pair reads '$first' x '$second', not two factors from 0 to 10"
done
echo "pair: $first x $second"

step "3: the right answer $((first * second)) is taken"
type_answer $((first * second))
click "$ok_button" "Оk!"
expect "Оk! did not take the answer" "$answer_box:text="

step "4: Результат shows one right answer of one"
click "$result_button" "Результат"
expect "Результат does not show 1 task, 1 right, grade 5" \
  "$task_count:number1=1" "$right_count:number1=1" "$grade:number1=5" \
  "$answer_box:enabled=false" "$ok_button:enabled=false"

step "5: an answer that is no number brings up the error box"
click "$start_button" "Начать"
expect "Начать did not start a new series" "$answer_box:enabled=true" "$answer_box:text=" \
  "$task_count:number1=" "$right_count:number1=" "$grade:number1="
first=$(read_field "$task:number1")
second=$(read_field "$task:number2")
echo "pair: $first x $second"
type_answer abc
click "$ok_button" "Оk!"
find_box() { box=$(error_boxes) && [[ -n $box ]]; }
wait_until "$BOX_TIMEOUT" find_box || fail "no window captioned '$box_caption' appeared within ${BOX_TIMEOUT}s"
[[ $box != *$'\n'* ]] || fail "more than one window captioned '$box_caption': ${box//$'\n'/ }"
echo "error box: window $box"
box_content=$(probe texts "$box_caption" 2>&1) || fail "could not read the error box: $box_content"
expected_content=$'label\t\'abc\' is not a valid integer value.\npush button\tOK'
# The icon is a picture, not a label; what remains is the text and one button.
[[ $box_content == "$expected_content" ]] ||
  fail "the error box shows '${box_content//$'\n'/ | }', expected '${expected_content//$'\n'/ | }'"
active_is_box() { [[ $(xdotool getactivewindow 2>/dev/null) == "$box" ]]; }
wait_until "$BOX_TIMEOUT" active_is_box ||
  fail "the error box $box did not become the active window; active is $(xdotool getactivewindow 2>&1)"
settle
hd_screenshot "$output_dir/error_box.png" || fail "could not save a screenshot of the screen"
echo "screenshot of the screen with the error box: $output_dir/error_box.png"
timeout 10 xdotool key Return || fail "xdotool could not press Enter"
box_gone() { [[ -z $(error_boxes) ]]; }
wait_until "$BOX_TIMEOUT" box_gone || fail "the error box was still there ${BOX_TIMEOUT}s after Enter"
expect "the window did not keep the rejected answer and the pair" \
  "$answer_box:text=abc" "$answer_box:enabled=true" "$task:number1=$first" "$task:number2=$second"
# The box hands the keyboard back to the control that had it, so that the
# pupil's next key goes where it went before.
expect "the keyboard focus did not return to Оk! after the box" "$ok_button:focused=true"

step "6: Результат counts the rejected answer but keeps the grade"
click "$result_button" "Результат"
expect "Результат does not show 1 task, 0 right, grade 5" \
  "$task_count:number1=1" "$right_count:number1=0" "$grade:number1=5"

step "7: a picture of the window"
settle
hd_screenshot "$output_dir/drill.png" "$window" || fail "could not save a screenshot of the window"
echo "screenshot of the window: $output_dir/drill.png"

step "8: Выход ends the program"
click "$exit_button" "Выход"
hd_wait_for_exit "$app_pid" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after Выход"
status=$HD_EXIT_STATUS
app_pid=""
((status == 0)) || fail "the program ended with exit code $status"
step "done: the drill played through, exit code 0"
