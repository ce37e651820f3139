#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill window on a real headless Wayland compositor, natively through
# Qt's wayland plugin or as an X11 client of XWayland, at an output scale:
#
# - at start-up the window covers the work area, the output less the bar or
#   panel as the compositor itself reports both, and on sway the program's
#   window, at the size the program gives over AT-SPI, is as large as its
#   place in the tile (larger, sway would cut it off; smaller, a strip would
#   stay empty); a screenshot shows the bar where it is, not covered, and
#   the program's bottom edge at the bottom of its place: a horizontal
#   scroll bar, or where it shows none, the last rows of its photograph;
# - the controls the drill needs lie on the work area, or the window offers
#   scroll bars to reach them; the answer box is higher than a line of its
#   font, takes a click and a typed answer, and the drill counts it;
# - what the compositor lets a user do to the window ends with it on the
#   work area again: on sway floating, moving, resizing and going
#   fullscreen and back; on weston un-maximising by its key and by the
#   window's title bar, and moving and resizing by the desktop shell's
#   bindings;
# - on sway the bar goes and comes back: the answer box, anchored top and
#   bottom, grows and shrinks by what the window does.
#
# Usage: compositor_test.sh DORVELIK OUTPUT_DIR COMPOSITOR SCALE PLATFORM
# COMPOSITOR is sway or weston, PLATFORM native or xwayland. Leaves
# COMPOSITOR-SCALE-PLATFORM.png (the output at start-up) in OUTPUT_DIR, and
# on a failure COMPOSITOR-SCALE-PLATFORM-failed.png (the output then).
# shellcheck source=tests/e2e/compositor_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/compositor_session.sh"
cs_enter "$@"

compositor=$3 scale=$4 platform=$5
app=$(basename "$CS_PROGRAM")
case_name=$compositor-$scale-$platform
# How long the window may take to reach its place once the program has
# settled after a change: a couple of seconds, as the rule says.
PLACE_TIMEOUT=3

faults=()
fail() {
  echo "FAIL in step $step_name: $*" >&2
  ((${#faults[@]} == 0)) || printf 'FAIL earlier: %s\n' "${faults[@]}" >&2
  [[ -z $CS_COMPOSITOR ]] || cs_screenshot "$CS_OUT/$case_name-failed.png" || true
  report_program
  cs_dump_logs
  exit 1
}
# A fault that leaves the rest of the test meaningful is told at the end,
# so that one run shows every rule the program breaks here.
fault() {
  echo "FAULT in step $step_name: $*" >&2
  faults+=("$step_name: $*")
}

settle() { hd_wait_until_idle "$app_pid" 0.5 "$WINDOW_TIMEOUT" || fail "the program did not settle"; }

# on_work_area: the window covers the work area, tiled on sway, where the
# program's window is as large as sway configured it. `seen` keeps the
# compositor's report of it and, on sway, the size the program gives over
# AT-SPI ("drawn").
on_work_area() {
  local -A fact=()
  local name value width height
  seen=$(cs_window_geometry) || return 1
  while read -r name value; do fact[$name]=$value; done <<<"$seen"
  if [[ -n ${fact[configured]:-} ]]; then
    read -r _ _ width height < <(_cs_atspi_window) || return 1
    fact[drawn]="$width $height"
    seen+=$'\n'"drawn $width $height"
  fi
  [[ ${fact[frame]:-} == "${fact[work_area]:-}" && ${fact[state]:-} != floating && ${fact[state]:-} != fullscreen &&
    ${fact[configured]:-} == "${fact[drawn]:-}" ]]
}

# expect_on_work_area AFTER: once the program has settled after AFTER, the
# window is on the work area within PLACE_TIMEOUT; a fault otherwise.
expect_on_work_area() {
  settle
  if wait_until "$PLACE_TIMEOUT" on_work_area; then
    echo "after $1: on the work area: ${seen//$'\n'/, }"
    return 0
  fi
  fault "after $1 the window is not on the work area: ${seen//$'\n'/, }"
  return 1
}

# show_window WHEN: what the compositor reports of the window, for the log.
show_window() {
  seen=$(cs_window_geometry 2>&1) || true
  echo "$1: ${seen//$'\n'/, }"
}

# crop "X Y W H": a rectangle in logical pixels as ImageMagick crops it
# from the screenshot, in the output's own pixels.
crop() {
  local x y w h
  read -r x y w h <<<"$1"
  awk -v s="$scale" -v x="$x" -v y="$y" -v w="$w" -v h="$h" \
    'BEGIN { printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s }'
}

# The share of the rectangle's pixels in the screenshot that have the bar's
# colour, in hundredths.
bar_share() {
  convert "$1" -crop "$(crop "$2")" +repage -fill white -opaque "$CS_BAR_COLOUR" -fill black +opaque white \
    -format '%[fx:int(100 * mean)]' info:
}

# The share of the rectangle's pixels in the screenshot that are light, as a
# scroll bar is and the photograph nowhere, in hundredths.
light_share() {
  convert "$1" -crop "$(crop "$2")" +repage -colorspace gray -threshold 78% -format '%[fx:int(100 * mean)]' info:
}

# How far, in thousandths, the rectangle's pixels in the screenshot lie from
# the photograph's stretched over the box "X Y W H" that holds them.
photo_difference() {
  local x y w h rx ry rw rh size
  read -r x y w h <<<"$2"
  read -r rx ry rw rh <<<"$3"
  size=$(awk -v s="$scale" -v w="$w" -v h="$h" 'BEGIN { printf "%dx%d!", w * s, h * s }')
  convert "$1" -crop "$(crop "$3")" +repage \
    \( "$CS_PHOTO" -sample "$size" -crop "$(crop "$((rx - x)) $((ry - y)) $rw $rh")" +repage \) \
    -compose difference -composite -colorspace gray -format '%[fx:int(1000 * mean)]' info:
}

# bottom_edge SHOT: the screenshot shows the program's bottom edge at the
# bottom of its content box (cs_content_box): the box's last rows are a
# horizontal scroll bar, light across the box, or where the window needs
# none, the photograph's last rows, which the program stretches over the
# whole window. A window drawn larger than its box would show a higher part
# of itself there (sway cuts a tiled window off at its tile), or none; one
# drawn smaller, something else. A vertical scroll bar alone, which no window
# here shows at start-up, would fail it too: the photograph then reaches
# below the window's bottom edge. The box's very last row is left out: at a
# fractional scale its pixels take some of the border below. `seen` says
# what was found.
bottom_edge() {
  local box x y w h rows light difference
  seen="no content box"
  box=$(cs_content_box) || return 1
  read -r x y w h <<<"$box"
  rows="$x $((y + h - 5)) $w 4"
  light=$(light_share "$1" "$rows") || return 1
  seen="the box $box ends in rows $light% light"
  ((light < 80)) || return 0
  difference=$(photo_difference "$1" "$box" "$rows") || return 1
  seen+=", $difference/1000 off the photograph's last rows"
  ((difference < 10))
}

# The scroll bars on show in the window, one role and name a line.
scroll_bars() {
  timeout 20 /usr/bin/python3 "$e2e_dir/../accessibility/dump_tree.py" --app "$app" --timeout 5 |
    awk -F'\t' '$2 == "scroll bar" && $5 ~ /showing/'
}

name_drill_controls "[Дорвелик].0"

step "1: $compositor at scale $scale, the program $platform"
cs_start "$compositor" "$scale" || fail "$compositor did not start"
cs_launch "$platform" || fail "the program did not start"
wait_until "$WINDOW_TIMEOUT" cs_window_geometry >/dev/null ||
  fail "the window did not appear in $compositor's report: $(cs_window_geometry 2>&1)"
expect "the window does not open waiting for a series" \
  "$start_button:name=Начать" "$ok_button:name=Оk!" "$result_button:name=Результат" \
  "$exit_button:name=Выход" "$answer_box:name=Ответ" "$answer_box:enabled=false"
expect_on_work_area "start-up" || true

step "2: the bar is not covered, the program's bottom edge shows"
settle
shot=$CS_OUT/$case_name.png
bar=$(cs_fact bar) || fail "no bar in $compositor's report"
# bar_shows: a screenshot shows the bar in its colour. The bar's text and
# icons take a little of it; the window over it, all. A bar that docked
# may draw itself a moment later on a busy machine, so it gets a few tries.
bar_shows() {
  cs_screenshot "$shot" || fail "could not take a screenshot"
  share=$(bar_share "$shot" "$bar") || fail "could not read the screenshot"
  ((share >= 80))
}
# spread SHOT "X Y W H": how much the rectangle's pixels differ, in thousandths; 0
# where they are all one colour.
spread() {
  convert "$1" -crop "$(crop "$2")" +repage -colorspace gray -format '%[fx:int(1000 * standard_deviation)]' info:
}
if wait_until "$PLACE_TIMEOUT" bar_shows; then
  echo "the bar at $bar: $share% of it in its own colour"
elif [[ $(spread "$shot" "$bar") == 0 ]]; then
  # One colour that is not the bar's: the bar has not drawn itself (swaybar
  # now and then stalls on a busy machine), and nothing lies over its place;
  # the window would show its photograph there.
  echo "the bar at $bar has not drawn itself; nothing else shows there"
else
  fault "the bar at $bar shows its colour in $share% of its pixels only"
fi
if bottom_edge "$shot"; then
  echo "the program's bottom edge: $seen"
else
  fault "the program's bottom edge does not show at the bottom of its place: $seen"
fi

step "3: the controls on the work area, the answer box a line high at least"
work=$(cs_fact work_area) || fail "no work area in $compositor's report"
read -r _ _ window_width window_height < <(_cs_atspi_window) || fail "no window rectangle over AT-SPI"
echo "the window's inside is ${window_width}x$window_height"
read -r dx dy < <(_cs_atspi_offset) || fail "no place for the window's inside on $compositor's layout"
controls=(start_button answer_box ok_button result_button exit_button)
paths=()
for control in "${controls[@]}"; do paths+=("${!control}"); done
mapfile -t rectangles < <(probe extents "${paths[@]}")
((${#rectangles[@]} == ${#controls[@]})) || fail "no rectangles for the controls: ${rectangles[*]}"
off=()
for index in "${!controls[@]}"; do
  read -r x y width height <<<"${rectangles[index]}"
  rectangle="$((x + dx)) $((y + dy)) $width $height"
  within "$rectangle" "$work" || off+=("${controls[index]} at $rectangle")
  [[ ${controls[index]} != answer_box ]] || box_height=$height
done
if ((${#off[@]})); then
  echo "off the work area $work: ${off[*]}"
  bars=$(scroll_bars) || fail "could not read the window's tree"
  [[ -n $bars ]] || fault "controls lie off the work area $work with no scroll bar to reach them: ${off[*]}"
fi
((box_height > 0)) || fault "the answer box is $box_height pixels high"

step "4: the drill"
cs_start_series "$start_button" "$answer_box" "$ok_button"
first=$(probe read "$task:number1") || fail "could not read the left factor"
second=$(probe read "$task:number2") || fail "could not read the right factor"
[[ $first =~ ^([0-9]|10)$ && $second =~ ^([0-9]|10)$ ]] || fail "the pair reads '$first' x '$second'"
answer=$((first * second))
echo "pair: $first x $second"
click "$answer_box" "the answer box"
expect "the answer box did not take the keyboard focus from a click" "$answer_box:focused=true"
cs_type "$answer" || fail "could not type $answer"
expect "the typed $answer did not arrive in the answer box" "$answer_box:text=$answer"
line=$(probe line-height "$answer_box") || fail "could not measure a line of the answer box"
read -r _ _ _ box_height < <(probe extents "$answer_box") || fail "no rectangle for the answer box"
echo "the answer box is $box_height high, a line of its font $line"
((box_height >= line)) || fault "the answer box is $box_height pixels high, less than a line ($line)"
click "$ok_button" "Оk!"
expect "Оk! did not take the answer" "$answer_box:text="
click "$result_button" "Результат"
expect "Результат does not show one right answer of one with grade 5" \
  "$task_count:number1=1" "$right_count:number1=1" "$grade:number1=5"

# box_follows BOX_HEIGHT WINDOW_HEIGHT: the box is as much higher than
# BOX_HEIGHT as the window is than WINDOW_HEIGHT. `seen` keeps both.
box_follows() {
  local height now
  read -r _ _ _ height < <(probe extents "$answer_box") || return 1
  read -r _ _ _ now < <(_cs_atspi_window) || return 1
  seen="the window's inside $now high, the box $height"
  ((height - $1 == now - $2))
}

# try ACTION DESCRIPTION: a user's action through the compositor, which
# must end with the window on the work area.
try() {
  step "5: $2"
  if ! "$1"; then
    fault "could not $2"
    return
  fi
  expect_on_work_area "$2" || true
}

sway_float() {
  timeout 5 swaymsg -q floating enable || return 1
  settle
  show_window "floating"
  timeout 5 swaymsg -q move position 100 100 && timeout 5 swaymsg -q resize set 800 500 || return 1
  settle
  show_window "floating, moved to 100,100 and sized 800x500"
  timeout 5 swaymsg -q floating disable
}
sway_fullscreen() {
  timeout 5 swaymsg -q fullscreen enable || return 1
  settle
  show_window "fullscreen"
  timeout 5 swaymsg -q fullscreen disable
}
sway_drag_title() {
  local x y w
  read -r x y w _ < <(cs_fact frame) || return 1
  cs_drag $((x + w / 2)) $((y + 5)) $((x + w / 2 - 200)) $((y + 150))
}

# weston's desktop shell: Super+Shift+M maximises and un-maximises.
weston_unmaximise_key() { cs_key super+shift+m; }
# The title bar: Qt draws the maximise button 40 pixels in from the
# right of its title bar, 15 down; weston's X window manager toggles on a
# double click.
weston_unmaximise_title() {
  local x y w
  read -r x y w _ < <(cs_fact frame) || return 1
  if [[ $platform == native ]]; then
    cs_click $((x + w - 40)) $((y + 15))
  else
    cs_double_click $((x + w / 2)) $((y + 12))
  fi
}
weston_drag_title() {
  local x y w
  read -r x y w _ < <(cs_fact frame) || return 1
  cs_drag $((x + w / 2)) $((y + 12)) $((x + w / 2 - 200)) $((y + 150))
}
# Super with the left button moves, with the middle one resizes.
weston_move() {
  local x y w h
  read -r x y w h < <(cs_fact frame) || return 1
  cs_drag $((x + w / 2)) $((y + h / 2)) $((x + w / 2 - 200)) $((y + h / 2 - 100)) 1 super
}
weston_resize() {
  local x y w h
  read -r x y w h < <(cs_fact frame) || return 1
  cs_drag $((x + w - 20)) $((y + h - 20)) $((x + w / 2)) $((y + h / 2)) 2 super
}

case $compositor in
  sway)
    try sway_float "float the window, move and resize it, and tile it again"
    try sway_fullscreen "make the window fullscreen and back"
    try sway_drag_title "drag the window by its title"

    step "6: the bar goes and comes back"
    read -r _ _ _ start_box < <(probe extents "$answer_box") || fail "no rectangle for the answer box"
    read -r _ _ _ start_window < <(_cs_atspi_window) || fail "no window rectangle over AT-SPI"
    timeout 5 swaymsg -q bar mode invisible || fail "could not hide the bar"
    expect_on_work_area "the bar hidden" || true
    wait_until "$PLACE_TIMEOUT" box_follows "$start_box" "$start_window" ||
      fault "with the bar hidden the box does not follow the window from $start_window high" \
        "and the box $start_box: $seen"
    echo "with the bar hidden: $seen"
    timeout 5 swaymsg -q bar mode dock || fail "could not show the bar again"
    expect_on_work_area "the bar back" || true
    wait_until "$PLACE_TIMEOUT" box_follows "$start_box" "$start_window" ||
      fault "with the bar back the box does not follow the window from $start_window high" \
        "and the box $start_box: $seen"
    echo "with the bar back: $seen"
    ;;
  weston)
    try weston_unmaximise_title "un-maximise the window on its title bar"
    try weston_unmaximise_key "un-maximise the window with Super+Shift+M"
    try weston_drag_title "drag the window by its title"
    try weston_move "move the window with Super and the left button"
    try weston_resize "resize the window with Super and the middle button"
    ;;
esac

step "7: the drill still answers"
click "$start_button" "Начать"
expect "Начать did not start a new series" "$answer_box:enabled=true" "$task_count:number1="

step "8: Выход ends the program"
click "$exit_button" "Выход"
hd_wait_for_exit "$app_pid" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after Выход"
status=$HD_EXIT_STATUS
app_pid="" CS_APP_PID=""
((status == 0)) || fail "the program ended with exit code $status"

if ((${#faults[@]})); then
  printf 'FAIL: %s\n' "${faults[@]}" >&2
  report_program
  exit 1
fi
step "done"
