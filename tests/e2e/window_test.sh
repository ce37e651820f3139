#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main window as the desktop sees it: mapped, with the program's window
# class and its 32x32 icon. Leaves a screenshot for a person to look at.
# Usage: window_test.sh DORVELIK SCREENSHOT.png
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 screenshot=$2

start_program "$program"
hd_window_viewable "$WINDOW" || fail "window $WINDOW is not mapped"

class=$(hd_window_class "$WINDOW") || fail "window $WINDOW has no WM_CLASS"
[[ $class == $'dorvelik\ndorvelik' ]] ||
  fail "WM_CLASS is '${class//$'\n'/\", \"}', expected \"dorvelik\", \"dorvelik\""

# _NET_WM_ICON holds one or more pictures, each as width, height and then
# width*height ARGB pixels. The 32x32 one must be a picture, not a blank
# square: several colours, and opaque where it is drawn.
icons=$(hd_window_cardinals "$WINDOW" _NET_WM_ICON | awk '
  function report() { if (icon) print width "x" height, colours, opaque }
  need == 0 { report(); icon++; width = $1; getline; height = $1
              need = width * height; colours = 0; opaque = 0; next }
  { if (!((icon, $1) in seen)) { seen[icon, $1] = 1; colours++ }
    if ($1 >= 2147483648) opaque++; need-- }
  END { report() }') ||
  fail "window $WINDOW has no icon (_NET_WM_ICON)"
read -r _ colours opaque < <(grep '^32x32 ' <<<"$icons") ||
  fail "no 32x32 picture in the icon; it holds: ${icons:-nothing}"
((colours >= 2 && opaque > 0)) ||
  fail "the 32x32 icon is blank: $colours colours, $opaque opaque pixels"

echo "icon pictures (size, colours, opaque pixels): ${icons//$'\n'/; }"
wait_until_settled
hd_screenshot "$screenshot" "$WINDOW" || fail "could not save a screenshot"
echo "screenshot of the window: $screenshot"
