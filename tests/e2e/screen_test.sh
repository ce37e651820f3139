#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window on screens of other sizes and resolutions, for a person to look
# at: the layout is scaled to the logical resolution (Xft.dpi), and a screen
# too small for it gets scroll bars. Saves a picture of the whole screen and
# checks only that the program came up and ended with exit code 0.
# Usage: screen_test.sh DORVELIK SCREEN DPI SCREENSHOT.png
#   SCREEN as Xvfb takes it (1280x1024x24); DPI the Xft.dpi to set in the
#   root's RESOURCE_MANAGER before the program starts, or "unset" for none.
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 screen=$2 dpi=$3 screenshot=$4

HD_SCREEN=$screen
hd_start || fail "the headless desktop did not start"
if [[ $dpi != unset ]]; then
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"$'\n' ||
    fail "could not set Xft.dpi on the root window"
fi
start_program "$program"
wait_until_settled
hd_window_viewable "$WINDOW" || fail "window $WINDOW is not mapped"
hd_screenshot "$screenshot" || fail "could not save a screenshot"
echo "screenshot of the screen ($screen, Xft.dpi $dpi): $screenshot"

hd_close_with_alt_f4 "$WINDOW" || fail "could not close the window"
hd_wait_for_exit "$APP_PID" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after Alt+F4"
((HD_EXIT_STATUS == 0)) || fail "the program ended with exit code $HD_EXIT_STATUS"
echo "ended with exit code 0"
