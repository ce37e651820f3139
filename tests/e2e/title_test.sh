#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The application title, made from the executable's file name, is the window
# class by which the desktop groups and labels the program.
# Usage: title_test.sh DORVELIK FILE_NAME TITLE
#   runs a copy of DORVELIK named FILE_NAME and expects TITLE as the class.
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 file_name=$2 title=$3

# A copy, not a link: the title comes from the path of the running file.
copies=$(mktemp -d)
trap 'hd_stop; rm -rf "$copies"' EXIT
cp "$program" "$copies/$file_name"

start_program "$copies/$file_name" ""
names=$(hd_window_class "$WINDOW") || fail "window $WINDOW has no WM_CLASS"
class=$(sed -n 2p <<<"$names")
[[ $class == "$title" ]] || fail "run as '$file_name', the window class is '$class', expected '$title'"
echo "run as '$file_name': window class '$class'"
