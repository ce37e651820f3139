#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command where a screen reader would find the program: on a private
# headless X desktop, in a D-Bus session of its own with the AT-SPI
# accessibility bus up, and with Qt's accessibility switched on. The command
# and everything it starts see the same session, so an AT-SPI client run
# from it (dump_tree.py) reads the programs it started.
#
# Usage: with_atspi.sh [--screen-reader] COMMAND [ARGS...]
# --screen-reader: the bus also says that assistive technology and a screen
# reader are on (org.a11y.Status IsEnabled and ScreenReaderEnabled), as a
# desktop says once the user starts one, for a test that runs Orca.
# Exits with the command's exit code; 77 (skipped) when this machine has no
# AT-SPI bus to start (packages dbus-bin and at-spi2-core).
set -euo pipefail
lib=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)
# shellcheck source=scripts/lib/headless-desktop.sh
source "$lib/headless-desktop.sh"

screen_reader=0
if [[ ${1-} == --screen-reader ]]; then
  screen_reader=1
  shift
fi

if ! command -v dbus-run-session >/dev/null ||
  [[ ! -e /usr/share/dbus-1/services/org.a11y.Bus.service ]]; then
  echo "with_atspi: no AT-SPI bus on this machine; skipped" >&2
  exit 77
fi

trap hd_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
hd_start || {
  echo "with_atspi: the headless desktop did not start" >&2
  exit 1
}
# The desktop's own run-time directory: the buses put their sockets there,
# so they go away with the desktop.
[[ -d $HD_DIR/runtime ]] || mkdir -m 700 "$HD_DIR/runtime"
export XDG_RUNTIME_DIR=$HD_DIR/runtime
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Qt joins the accessibility bus once the session bus has it registered, and
# that bus starts only when asked for: ask for its address first.
status=0
# shellcheck disable=SC2016 # expanded by the shell inside the session
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null || exit 1
  if (($1)); then
    for property in IsEnabled ScreenReaderEnabled; do
      dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        "string:$property" variant:boolean:true >/dev/null || exit 1
    done
  fi
  exec "${@:2}"' with_atspi "$screen_reader" "$@" || status=$?
exit "$status"
