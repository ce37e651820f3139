#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way of ending the program from outside ends it at once, asking
# nothing, with exit code 0; the signals also while the error box is open.
# Usage: close_test.sh DORVELIK alt-f4|close-box|sigterm|sighup [error-box]
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 how=$2 during=${3:-}

# From the keyboard, as the window comes up with "Начать" focused: start a
# series, type a text that is no number into the answer box, press "Оk!".
open_error_box() {
  local key
  hd_activate "$WINDOW" || fail "could not activate the window"
  for key in space Tab; do
    timeout 10 xdotool key "$key" || fail "xdotool could not press $key"
  done
  timeout 10 xdotool type --delay 20 abc || fail "xdotool could not type"
  for key in Tab space; do
    timeout 10 xdotool key "$key" || fail "xdotool could not press $key"
  done
  local deadline=$(($(_hd_now_ms) + 5000))
  until [[ -n $(xdotool search --onlyvisible --name '^dorvelik$' 2>/dev/null) ]]; do
    (($(_hd_now_ms) < deadline)) || fail "the error box did not open"
    sleep 0.1
  done
}

start_program "$program"
wait_until_settled
[[ $during == error-box ]] && open_error_box
case $how in
  alt-f4) hd_close_with_alt_f4 "$WINDOW" ;;
  close-box) hd_click_close_box "$WINDOW" ;;
  # What the session sends its programs when the user logs off, and what a
  # closed terminal sends.
  sigterm) kill -TERM "$APP_PID" ;;
  sighup) kill -HUP "$APP_PID" ;;
  *) fail "unknown way of closing: $how" ;;
esac || fail "could not close the window by $how"

hd_wait_for_exit "$APP_PID" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after $how"
((HD_EXIT_STATUS == 0)) || fail "the program ended with exit code $HD_EXIT_STATUS after $how"
echo "ended by $how${during:+ during the $during} with exit code 0"
