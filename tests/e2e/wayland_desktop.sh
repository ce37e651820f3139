# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The settings here are for the tests that source this file.
# shellcheck disable=SC2034
# A headless KWin or mutter of the test's own, with XWayland, a session bus
# and the accessibility bus. Source this file first, then
#
#   wd_enter kwin 2 "$@"   # COMPOSITOR SCALE: runs this script again inside
#   wd_input move 100 200 click       # input through the compositor
#   kwin_eval 'report(workspace.clientList().length)'
#   wd_dump_logs                      # the compositor's log, for a failure
#
# wd_enter runs the calling script again, with the same arguments, in mount
# and network namespaces of its own, where /tmp (with /tmp/.X11-unix) is an
# empty tmpfs and abstract sockets are private: the compositors pick their
# XWayland display counting from :0, and here they find no other test's X
# server and its lock file. As root the session runs as root, which both
# compositors accept; another user gets a user namespace in which it is
# root. Inside, a session bus with the accessibility bus on it, then the
# compositor, which runs the script as its session: the script sees
# WAYLAND_DISPLAY and DISPLAY (XWayland) as a program started in that
# session does, and the compositor ends when the script does. wd_enter exits
# 77 (skipped) only where a user other than root may not make namespaces.
#
# KWin runs from a copy of its executable: the installed one carries a file
# capability that a container's bounding set may not allow, and it is
# refused to start. Its fake-input protocol, which compositor_input.py
# drives, is given only to programs whose desktop entry asks for it; the
# session gives python3 one. Mutter takes its input over RemoteDesktop and
# its scale from the scaling-factor setting, read when it starts.
set -euo pipefail
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# How long the compositor may take to come up, bounded well below the test's
# own limit.
WD_START_TIMEOUT=${WD_START_TIMEOUT:-30}
# The output, in its own pixels, at every scale.
WD_OUTPUT_WIDTH=1920 WD_OUTPUT_HEIGHT=1080

wd_error() { echo "wayland-desktop: $*" >&2; }

# wd_enter COMPOSITOR SCALE ARGS...: see the top of this file. Returns only
# inside the compositor's session.
wd_enter() {
  WD_COMPOSITOR=$1 WD_SCALE=$2
  shift 2
  case ${WD_STAGE:-} in
    "") _wd_namespace "$@" ;;
    namespace) _wd_prepare "$@" ;;
    bus) _wd_run_compositor "$@" ;;
    session) _wd_session ;;
    *) wd_error "unknown stage '$WD_STAGE'"; exit 1 ;;
  esac
}

_wd_namespace() {
  local tool
  for tool in unshare dbus-run-session Xwayland; do
    command -v "$tool" >/dev/null || { wd_error "$tool is not installed (scripts/setup installs it)"; exit 1; }
  done
  case $WD_COMPOSITOR in
    kwin) tool=kwin_wayland ;;
    mutter) tool=mutter ;;
    *) wd_error "no compositor '$WD_COMPOSITOR'"; exit 1 ;;
  esac
  command -v "$tool" >/dev/null || { wd_error "$tool is not installed (scripts/setup installs it)"; exit 1; }
  local user_namespace=()
  if ((EUID != 0)); then
    user_namespace=(--user --map-root-user)
    if ! unshare "${user_namespace[@]}" --mount --net true 2>/dev/null; then
      wd_error "this user may not make namespaces; skipped"
      exit 77
    fi
  fi
  # The outer shell's output is where the session's goes: the compositor
  # does not hand its own on to the session it starts.
  local status=0
  WD_STAGE=namespace WD_OUT=/proc/$$/fd/1 WD_ERR=/proc/$$/fd/2 \
    unshare "${user_namespace[@]}" --mount --net bash "$0" "$@" || status=$?
  exit "$status"
}

_wd_prepare() {
  mount -t tmpfs -o mode=1777 tmpfs /tmp || { wd_error "could not mount a private /tmp"; exit 1; }
  mkdir -m 1777 /tmp/.X11-unix
  WD_DIR=/tmp/wayland-desktop
  mkdir -p "$WD_DIR"/{home,bin,share/applications}
  mkdir -m 700 "$WD_DIR/runtime"
  export WD_DIR HOME=$WD_DIR/home XDG_RUNTIME_DIR=$WD_DIR/runtime
  export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
  export XDG_DATA_DIRS=$WD_DIR/share:/usr/local/share:/usr/share
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
  if [[ $WD_COMPOSITOR == kwin ]]; then
    cp /usr/bin/kwin_wayland "$WD_DIR/bin/kwin_wayland"
    # The entry KWin looks up by the executable's path to grant it the
    # privileged interfaces it lists; python3 is what runs the input tool.
    # KWin takes the first entry whose command is that executable, and
    # Debian's python3 brings one of its own (python3.11.desktop): this one
    # has the same name, earlier on XDG_DATA_DIRS, and so stands in its stead.
    local python
    python=$(readlink -f /usr/bin/python3)
    cat >"$WD_DIR/share/applications/$(basename "$python").desktop" <<EOF
[Desktop Entry]
Type=Application
Name=End-to-end test input
Exec=$python
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
EOF
    # KWin reads the entries from the service cache: built here, before it
    # starts, as one it built itself may not yet hold the entry when the
    # input tool first connects.
    kbuildsycoca5 --noincremental >"$WD_DIR/sycoca.log" 2>&1 ||
      { wd_error "kbuildsycoca5 failed:"; cat "$WD_DIR/sycoca.log" >&2; exit 1; }
  fi
  WD_STAGE=bus exec dbus-run-session -- bash "$0" "$@" 2>>"$WD_DIR/bus.log"
}

_wd_run_compositor() {
  # The bus daemon's messages stay in bus.log; the test's own go out.
  exec 2>>"$WD_ERR"
  # Qt joins the accessibility bus once the session bus has it registered,
  # and that bus starts only when asked for.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
    { wd_error "the accessibility bus did not start"; exit 1; }
  local session=$WD_DIR/session
  # The compositor starts the session with its own environment; the
  # script's arguments are kept in a file so that no splitting of a command
  # line by the compositor can touch them.
  printf '%q ' "$@" >"$WD_DIR/arguments"
  cat >"$session" <<EOF
#!/bin/bash
exec >>$WD_OUT 2>>$WD_ERR
eval "set -- \$(cat $WD_DIR/arguments)"
WD_STAGE=session WD_SESSION_STARTED=1 bash $(printf %q "$0") "\$@"
echo \$? >$WD_DIR/status
EOF
  chmod +x "$session"
  case $WD_COMPOSITOR in
    kwin)
      KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 timeout "${WD_SESSION_TIMEOUT:-110}" \
        "$WD_DIR/bin/kwin_wayland" --virtual --xwayland --socket wd --width $((WD_OUTPUT_WIDTH / WD_SCALE)) \
        --height $((WD_OUTPUT_HEIGHT / WD_SCALE)) --scale "$WD_SCALE" --no-lockscreen --no-global-shortcuts \
        --no-kactivities --exit-with-session "$session" >"$WD_DIR/compositor.log" 2>&1 || true
      ;;
    mutter)
      # Mutter takes an integer scale for its monitors from this setting.
      gsettings set org.gnome.desktop.interface scaling-factor "$WD_SCALE" ||
        { wd_error "could not set the scaling factor"; exit 1; }
      timeout "${WD_SESSION_TIMEOUT:-110}" mutter --headless --wayland \
        --virtual-monitor "${WD_OUTPUT_WIDTH}x$WD_OUTPUT_HEIGHT" --wayland-display wd \
        -- "$session" >"$WD_DIR/compositor.log" 2>&1 || true
      ;;
  esac
  if [[ ! -s $WD_DIR/status ]]; then
    wd_error "the $WD_COMPOSITOR session did not run to its end"
    wd_dump_logs
    exit 1
  fi
  exit "$(<"$WD_DIR/status")"
}

_wd_session() {
  export WD_COMPOSITOR WD_SCALE
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # Mutter's XWayland takes clients with its cookie, which it does not put
  # into the session's environment.
  local cookie
  for cookie in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*; do
    [[ -e $cookie ]] && export XAUTHORITY=$cookie
  done
  [[ -n ${DISPLAY:-} ]] || { wd_error "the compositor gave its session no XWayland display"; exit 1; }
  _wd_start_input
}

_wd_start_input() {
  mkfifo "$WD_DIR/input.requests" "$WD_DIR/input.replies"
  /usr/bin/python3 "$e2e_dir/compositor_input.py" "$WD_COMPOSITOR" --scale "$WD_SCALE" \
    serve "$WD_DIR/input.requests" "$WD_DIR/input.replies" 2>>"$WD_DIR/input.log" &
  WD_INPUT_PID=$!
}

# Ends what the session started for the test; for its EXIT trap.
wd_stop() {
  [[ -n $WD_INPUT_PID ]] && hd_end_process "$WD_INPUT_PID"
  WD_INPUT_PID=""
}

# wd_input ACTION...: see compositor_input.py, which serves the whole
# session (_wd_start_input); returns once the compositor has had the input.
WD_INPUT_PID=""
WD_INPUT_TIMEOUT=30
wd_input() {
  local reply
  # A pipe's open waits for the other end: bounded, for a server that died.
  # The inner shell expands its own arguments.
  # shellcheck disable=SC2016
  timeout "$WD_INPUT_TIMEOUT" bash -c 'echo "${*:2}" >"$1"' wd_input "$WD_DIR/input.requests" "$@" ||
    { wd_error "the input server took no request"; cat "$WD_DIR/input.log" >&2; return 1; }
  reply=$(timeout "$WD_INPUT_TIMEOUT" head -n 1 "$WD_DIR/input.replies") ||
    { wd_error "the input server did not answer"; cat "$WD_DIR/input.log" >&2; return 1; }
  [[ $reply == ok ]] || { wd_error "input $*: $reply"; return 1; }
}

# kwin_eval JAVASCRIPT: runs the script in KWin's scripting engine and prints
# what it passed to report(), one line a call. KWin prints a script's
# print() to its log, where the lines are found by a mark of this call's.
WD_SCRIPT_TIMEOUT=10
kwin_eval() {
  local mark file id deadline
  # Unique in every subshell too, where a counter would not be.
  mark="e2e-$BASHPID-${EPOCHREALTIME//[.,]/}"
  file=$WD_DIR/$mark.js
  {
    echo "function report(text) { print('$mark ' + text); }"
    echo "try { $1"
    echo "} catch (error) { report('error ' + error); }"
    echo "print('$mark-end');"
  } >"$file"
  id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$file" "string:$mark") ||
    { wd_error "KWin did not load a script"; return 1; }
  id=${id##* }
  dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null ||
    { wd_error "KWin did not run script $id"; return 1; }
  deadline=$(($(date +%s) + WD_SCRIPT_TIMEOUT))
  until grep -q "^js: $mark-end\$" "$WD_DIR/compositor.log"; do
    (($(date +%s) < deadline)) || { wd_error "KWin's script $mark did not end"; return 1; }
    sleep 0.05
  done
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript "string:$mark" >/dev/null || true
  sed -n "s/^js: $mark //p" "$WD_DIR/compositor.log"
}

# The compositor's log and the bus's, for a failure's report.
wd_dump_logs() {
  local log
  for log in "$WD_DIR"/compositor.log "$WD_DIR"/bus.log; do
    [[ -s $log ]] || continue
    echo "--- $(basename "$log") (last lines)" >&2
    grep -v -e '^>' "$log" | tail -n 40 >&2
  done
}
