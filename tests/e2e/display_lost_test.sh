#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X server goes away under the running program (a crashed or killed
# display, a closed remote session): the program ends by itself within a
# few seconds with a message on standard error and a non-zero exit code,
# not by a signal and without a core dump.
# Usage: display_lost_test.sh DORVELIK
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1

start_program "$program"
wait_until_settled
kill -KILL "$HD_XVFB_PID"
wait "$HD_XVFB_PID" 2>/dev/null || true
HD_XVFB_PID=""

hd_wait_for_exit "$APP_PID" "$EXIT_TIMEOUT" ||
  fail "the program still runs ${EXIT_TIMEOUT}s after its X server went away"
((HD_EXIT_STATUS != 0)) || fail "the program ended with exit code 0 as if nothing had happened"
((HD_EXIT_STATUS < 128)) ||
  fail "the program was ended by signal $((HD_EXIT_STATUS - 128)); its stderr: $(cat "$APP_ERR")"
[[ -s $APP_ERR ]] || fail "the program said nothing on standard error"
echo "ended with exit code $HD_EXIT_STATUS, saying: $(grep -v XDG_RUNTIME_DIR "$APP_ERR" | head -3)"
