#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way of ending the program from outside ends it at once, asking
# nothing, with exit code 0.
# Usage: close_test.sh DORVELIK alt-f4|close-box|sigterm|sighup
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 how=$2

start_program "$program"
wait_until_settled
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
echo "ended by $how with exit code 0"
