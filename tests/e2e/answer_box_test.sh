#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The answer box is anchored to the top and the bottom of the client area:
# when the client area gets d pixels higher, so does the box, and its top
# stays. A test panel changes the work area, which the window covers
# maximised, so that the client area changes with it; the box's rectangle is
# read over AT-SPI, as a screen reader reads it, and its top is taken
# against the client area's, so that a window moved down by a panel at the
# top does not count as a box that moved. The box follows whatever the
# client area does; that the client area changes just as the panel does is
# checked apart, so that a fault of the window's placement is not taken for
# one of the box.
#
# Usage: answer_box_test.sh DORVELIK
# Exits 77 (skipped) when no AT-SPI bus can be had.
# shellcheck source=tests/e2e/atspi_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/atspi_session.sh" "$@"
# shellcheck source=tests/e2e/panel.sh
source "$e2e_dir/panel.sh"
trap 'panel_stop; cleanup' EXIT

program=$1
app=$(basename "$program")
answer_box="[Дорвелик].0.2"
# How long the window and the box may take to follow a new work area.
FOLLOW_TIMEOUT=10
# The panel's thickness at the start; the changes below are against it,
# and each leaves the client area at least as high as at the start: below
# that the box stops at one line (answer_box_held_test.sh).
start_thickness=80

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $app_err ]]; then
    echo "--- stderr of the program" >&2
    cat "$app_err" >&2
  fi
  exit 1
}

# Prints "TOP HEIGHT CLIENT_HEIGHT": the box's top within the client area,
# its height, and the client area's height.
measure() {
  local client_y client_height box_y box_height
  read -r _ client_y _ client_height < <(hd_window_geometry "$window")
  read -r _ box_y _ box_height < <(probe extents "$answer_box") || return 1
  echo $((box_y - client_y)) "$box_height" "$client_height"
}

# box_follows TOP HEIGHT CLIENT_HEIGHT: the box stands at TOP and is as much
# higher than HEIGHT as the client area is than CLIENT_HEIGHT. `seen` keeps
# what was measured last.
box_follows() {
  local box_top box_height client
  seen=$(measure) || return 1
  read -r box_top box_height client <<<"$seen"
  ((box_top == $1 && box_height - $2 == client - $3))
}

panel_start bottom "$start_thickness" || fail "the test panel did not take its strip off the work area"
launch_program
wait_until "$FOLLOW_TIMEOUT" covers_work_area "$window" || fail "at start-up $COVER_SEEN"
name=$(probe read "$answer_box:name") || fail "nothing at $answer_box over AT-SPI"
[[ $name == Ответ ]] || fail "$answer_box is '$name', not the answer box"
hd_wait_until_idle "$app_pid" 0.5 "$WINDOW_TIMEOUT" || fail "the program did not settle"
read -r top height client_height < <(measure) || fail "could not read the answer box's rectangle"
echo "at start-up: the box's top $top, its height $height, the client area's height $client_height"

placement_faults=()
# Each change of the panel, and by how much the client area gets higher
# than at the start, with the panel at the bottom: a panel at the side takes
# width instead, so the start's strip at the bottom comes back as height.
for case in "bottom 60|20" "top 50|30" "left 80|80" "bottom 20|60" "bottom $start_thickness|0"; do
  change=${case%|*} d=${case#*|}
  # shellcheck disable=SC2086 # edge and thickness
  panel_set $change || fail "the panel did not move to $change"
  wait_until "$FOLLOW_TIMEOUT" covers_work_area "$window" || fail "with the panel at $change $COVER_SEEN"
  if ! wait_until "$FOLLOW_TIMEOUT" box_follows "$top" "$height" "$client_height"; then
    read -r seen_top seen_height seen_client <<<"$seen"
    fail "with the panel at $change the client area is $seen_client high, $((seen_client - client_height))" \
      "against the start, but the box is $seen_height high, $((seen_height - height)) against the start," \
      "with its top at $seen_top, expected $top"
  fi
  read -r _ seen_height seen_client <<<"$seen"
  echo "panel at $change: the client area $seen_client high, the box's top $top, its height $seen_height"
  # A fault of the placement is told at the end, so that the box is still
  # tried with the other changes.
  if ((seen_client != client_height + d)); then
    fault="with the panel at $change the client area is $seen_client high, expected $((client_height + d));"
    placement_faults+=("$fault _NET_WM_STATE is $(hd_window_state_text "$window")")
  fi
done
echo "the answer box follows the client area's height"
((${#placement_faults[@]} == 0)) || fail "$(printf '%s\n' "${placement_faults[@]}")"
