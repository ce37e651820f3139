#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's two pictures as the X server shows them, checked against
# plain decodes of the committed streams (screen_pictures_check): once the
# window has settled, and again after another window has covered part of it
# and gone, when the program repaints what was beneath from what it kept.
# At 120 px/inch the layout applies as stored: the banner's box is 65 rows.
# Usage: pictures_test.sh DORVELIK CHECKER ASSETS_DIR SCREENSHOT_PREFIX
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 checker=$2 assets=$3 prefix=$4
banner_rows=65
# Buttons, the answer box, the list and the title label cover the rest.
min_share=0.75

HD_SCREEN=1366x768x24
hd_start || fail "the headless desktop did not start"
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	120"$'\n' ||
  fail "could not set Xft.dpi on the root window"
start_program "$program"
wait_until_settled

# check NAME: a screenshot of the whole screen, and the checker on the
# window's client area in it.
check() {
  local shot=$prefix-$1.png client
  client=$(hd_window_geometry "$WINDOW") || fail "no geometry for window $WINDOW"
  hd_screenshot "$shot" || fail "could not save a screenshot"
  # shellcheck disable=SC2086 # X Y WIDTH HEIGHT as four arguments
  "$checker" "$shot" $client "$assets/background.jpg" "$assets/banner.jpg" \
    "$banner_rows" "$min_share" || fail "the pictures on screen are wrong ($1, see $shot)"
}

check settled

# Another window over the banner and part of the photograph, then gone.
xmessage -geometry 700x300+300+20 "covering the drill window" &
cover_pid=$!
cover=$(hd_wait_for_window Xmessage "$WINDOW_TIMEOUT" "$cover_pid") || fail "the covering window did not appear"
hd_window_viewable "$cover" || fail "the covering window is not mapped"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null || true
wait_until_settled
check uncovered

hd_close_with_alt_f4 "$WINDOW" || fail "could not close the window"
hd_wait_for_exit "$APP_PID" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after Alt+F4"
((HD_EXIT_STATUS == 0)) || fail "the program ended with exit code $HD_EXIT_STATUS"
echo "ended with exit code 0"
