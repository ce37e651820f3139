# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X desktop for machines without a screen: Xvfb with openbox on a
# display number the X server picks itself, so that several can run side by
# side. Source this file, then:
#
#   trap hd_stop EXIT
#   hd_start                      # exports DISPLAY
#   hd_launch some-program 2>err  # HD_LAST_PID is its pid
#   window=$(hd_wait_for_window some-class 30 "$HD_LAST_PID")
#   ...
#
# Every wait is bounded and fails with a message on stderr; hd_stop ends
# whatever hd_start and hd_launch started, also when called after a failure.

_hd_lib_dir=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/lib/process-wait.sh
source "$_hd_lib_dir/process-wait.sh"
# shellcheck source=scripts/lib/x11-window.sh
source "$_hd_lib_dir/x11-window.sh"

HD_SCREEN=${HD_SCREEN:-1280x1024x24}
HD_START_TIMEOUT=${HD_START_TIMEOUT:-20}
HD_DIR=""
HD_XVFB_PID=""
HD_WM_PID=""
HD_LAST_PID=""
HD_PIDS=()

hd_error() { echo "headless-desktop: $*" >&2; }

# Starts Xvfb and openbox and returns once the window manager has taken over
# the screen. Exports DISPLAY; logs go to $HD_DIR.
hd_start() {
  local tool
  for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { hd_error "$tool is not installed (scripts/setup installs it)"; return 1; }
  done
  /usr/bin/python3 -c 'import Xlib' 2>/dev/null ||
    { hd_error "python3-xlib is not installed (scripts/setup installs it)"; return 1; }
  HD_DIR=$(mktemp -d "${TMPDIR:-/tmp}/headless-desktop.XXXXXX") || return 1

  # Xvfb writes the display number it took to this pipe once it accepts
  # clients: that is the readiness signal, no guessing of free numbers.
  mkfifo "$HD_DIR/displayfd" || return 1
  mkdir -m 700 "$HD_DIR/runtime" || return 1
  Xvfb -displayfd 3 -screen 0 "$HD_SCREEN" -nolisten tcp -noreset \
    3>"$HD_DIR/displayfd" >"$HD_DIR/xvfb.log" 2>&1 &
  HD_XVFB_PID=$!
  local number=""
  if ! read -r -t "$HD_START_TIMEOUT" number <"$HD_DIR/displayfd" || [[ ! $number =~ ^[0-9]+$ ]]; then
    hd_error "Xvfb did not report a display within ${HD_START_TIMEOUT}s; its log:"
    cat "$HD_DIR/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY

  _hd_start_window_manager
}

# Starts openbox and waits until it has taken over the screen, from a
# previous window manager if one runs (--replace).
_hd_start_window_manager() {
  # The packaged configuration, not a personal one, so that the key bindings
  # (Alt+F4 closes) and the decorations are the same on every machine.
  local config=()
  [[ -r /etc/xdg/openbox/rc.xml ]] && config=(--config-file /etc/xdg/openbox/rc.xml)
  openbox "${config[@]}" --sm-disable --replace >>"$HD_DIR/openbox.log" 2>&1 &
  HD_WM_PID=$!
  if ! _hd_wait_for_window_manager; then
    hd_error "openbox did not take over display $DISPLAY within ${HD_START_TIMEOUT}s; its log:"
    cat "$HD_DIR/openbox.log" >&2
    return 1
  fi
}

# The window manager goes away, its windows lose their frames, and a new one
# takes them over, as after a crash of the window manager or a session's
# restart of it.
hd_replace_window_manager() {
  local old=$HD_WM_PID
  kill -KILL "$old" 2>/dev/null || true
  wait "$old" 2>/dev/null || true
  _hd_start_window_manager
}

# A window manager announces itself by _NET_SUPPORTING_WM_CHECK on the root
# window, pointing at a window of its own that carries the same property.
_hd_wait_for_window_manager() {
  _hd_x11 wait-window-manager "$HD_START_TIMEOUT" "$HD_WM_PID"
}

# Starts a program on the desktop in the background; its pid goes to
# HD_LAST_PID and it is ended by hd_stop if it still runs then. Redirections
# given to hd_launch apply to the program.
hd_launch() {
  # Fixed platform and private run-time directories: an inherited setting
  # must not send the program to another display or session bus.
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$HD_DIR/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$HD_DIR/no-session-bus" \
    "$@" &
  HD_LAST_PID=$!
  HD_PIDS+=("$HD_LAST_PID")
}

# Ends the launched programs, the window manager and the X server, in that
# order, and removes the working directory. Safe to call more than once.
hd_stop() {
  local pid
  for pid in "${HD_PIDS[@]}" "$HD_WM_PID" "$HD_XVFB_PID"; do
    [[ -n $pid ]] && hd_end_process "$pid"
  done
  HD_PIDS=()
  HD_WM_PID=""
  HD_XVFB_PID=""
  if [[ -n $HD_DIR && -d $HD_DIR ]]; then rm -rf "$HD_DIR"; fi
  HD_DIR=""
}

# Prints the logs of the X server and the window manager, for a failure report.
hd_dump_logs() {
  local log
  for log in "$HD_DIR"/xvfb.log "$HD_DIR"/openbox.log; do
    [[ -s $log ]] || continue
    echo "--- $(basename "$log")" >&2
    cat "$log" >&2
  done
}
