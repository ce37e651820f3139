#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Once its window is up, the program waits for input in its event loop and
# does nothing else: no processor time, no timers, no polling.
# Usage: idle_test.sh DORVELIK
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1
idle_seconds=2
# A tick is 1/100 s on Linux; one may fall to the program by chance when the
# kernel's accounting samples it. A polling loop costs far more.
max_ticks=2
# A timer or a poll at 5 Hz or faster would wake the program ten times or
# more in that span; a stray event from the X server or the window manager
# might wake it once or twice.
max_wakeups=4

start_program "$program"
# Start-up work, such as the first paint, must be over before measuring. A
# program that never settles is measured all the same after a while, so
# that the failure says what it keeps doing.
hd_wait_until_idle "$APP_PID" 0.5 10 2>/dev/null || true

ticks_before=$(hd_cpu_ticks "$APP_PID")
wakeups_before=$(hd_wakeups "$APP_PID")
sleep "$idle_seconds"
hd_alive "$APP_PID" || fail "the program ended while idle"
ticks=$(($(hd_cpu_ticks "$APP_PID") - ticks_before))
wakeups=$(($(hd_wakeups "$APP_PID") - wakeups_before))

echo "over ${idle_seconds}s idle: $ticks clock ticks, $wakeups wake-ups"
((ticks <= max_ticks)) || fail "the idle program used $ticks clock ticks in ${idle_seconds}s"
((wakeups <= max_wakeups)) || fail "the idle program woke up $wakeups times in ${idle_seconds}s"
