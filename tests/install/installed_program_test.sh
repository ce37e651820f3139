#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program as installed from the package: started from the throw-away root
# the way its desktop entry says, it shows its window under the window class
# the entry names (StartupWMClass, which ties the window to the entry in a
# taskbar), and ends with exit code 0 when the window is closed with Alt+F4.
# Usage: installed_program_test.sh PACKAGE_DIR
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
require_package
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"

entry=$(installed_desktop_entry)
exec_line=$(desktop_entry_value "$entry" Exec)
program=${exec_line%% *}
[[ $program == /* ]] || program=/usr/bin/$program
class=$(desktop_entry_value "$entry" StartupWMClass)
[[ -n $class ]] || fail "$entry has no StartupWMClass"

start_program "$ROOT$program" "$class"
hd_window_viewable "$WINDOW" || fail "window $WINDOW is not mapped"
wait_until_settled
hd_close_with_alt_f4 "$WINDOW" || fail "could not send Alt+F4"
hd_wait_for_exit "$APP_PID" "$EXIT_TIMEOUT" || fail "the program did not end after Alt+F4"
((HD_EXIT_STATUS == 0)) || fail "the program ended with exit code $HD_EXIT_STATUS"
echo "$program showed a window of class '$class' and ended with exit code 0"
