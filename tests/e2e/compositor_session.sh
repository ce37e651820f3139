# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The settings and results here are for the tests that source this file.
# shellcheck disable=SC2034
# A headless Wayland compositor of the test's own, with XWayland, a session
# bus and the accessibility bus, for end-to-end tests of the program on it.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/compositor_session.sh"
#   cs_enter PROGRAM OUTPUT_DIR "$@"  # runs this script again inside; see below
#   cs_start sway 2                   # COMPOSITOR SCALE; exports WAYLAND_DISPLAY,
#                                     # CS_X_DISPLAY (XWayland's DISPLAY)
#   cs_launch native                  # or xwayland: starts $CS_PROGRAM; CS_APP_PID
#   cs_window_geometry                # the window as the compositor reports it
#   cs_content_box                    # where the program's content should lie
#   cs_click X Y; cs_type TEXT ...    # input, in the compositor's logical pixels
#   cs_screenshot FILE                # the output, in its own pixels
#
# cs_enter runs the calling script again, with the same arguments, in mount
# and network namespaces of its own: a private /tmp/.X11-unix and private
# abstract sockets, so that the X server the compositor starts for XWayland
# meets no other test's, and an unprivileged user (nobody when run as root:
# sway refuses to run as root; the caller's own user otherwise, through a
# user namespace). The program and this directory's scripts are copied to a
# working directory that user can read, as a build tree under /root would
# not be; inside, CS_PROGRAM is the copy, CS_PHOTO the program's background
# photograph from assets/, and CS_OUT a directory whose files are copied to
# OUTPUT_DIR (if not empty) when the script ends. The script
# then runs under dbus-run-session with the accessibility bus started, and
# the atspi_session.sh helpers (probe, expect, click, name_drill_controls)
# are loaded, with click going through cs_click. cs_enter exits 77 (skipped)
# only where the caller is not root and may not make namespaces.
#
# Compositors: sway (wlroots' headless backend; input through the virtual
# pointer and keyboard protocols) and weston (its X11 backend on a private
# Xvfb, which is what gives it a pointer and a keyboard: input is sent to
# that X server). Another compositor is added with a _cs_start_NAME, a
# _cs_geometry_NAME and a _cs_input_NAME beside those here.
#
# Every wait is bounded; cs_stop (on exit) ends the program, the compositor
# and what it started, and cs_dump_logs prints their logs for a failure.
set -euo pipefail
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/headless-sway.sh
source "$e2e_dir/../../scripts/lib/headless-sway.sh"

CS_START_TIMEOUT=${CS_START_TIMEOUT:-20}
# The size of the output in its own pixels, the same at every scale.
CS_OUTPUT_WIDTH=1920 CS_OUTPUT_HEIGHT=1080
# The bar's height in sway and the colours that tell the bar or panel in a
# screenshot.
CS_SWAY_BAR_HEIGHT=23
CS_BAR_COLOUR="#204060"

cs_error() { echo "compositor-session: $*" >&2; }

# cs_enter PROGRAM OUTPUT_DIR ARGS...: see the top of this file. Returns
# only inside the namespaces.
cs_enter() {
  local program=$1 output_dir=$2
  shift 2
  if [[ ${CS_INSIDE:-} == 1 ]]; then
    _cs_inside "$program" "$output_dir" "$@"
    return
  fi
  [[ -x $program ]] || {
    cs_error "no program at '$program'"
    exit 1
  }
  local work status=0 uid gid
  work=$(mktemp -d "${TMPDIR:-/tmp}/compositor-session.XXXXXX")
  # shellcheck disable=SC2064 # the directory is fixed now
  trap "rm -rf '$work'" EXIT
  mkdir -p "$work/bin" "$work/src/tests" "$work/src/scripts" "$work/out" "$work/home" "$work/tmp"
  cp "$program" "$work/bin/"
  cp "$e2e_dir/../../assets/background.jpg" "$work/"
  cp -r "$e2e_dir" "$e2e_dir/../accessibility" "$work/src/tests/"
  cp -r "$e2e_dir/../../scripts/lib" "$work/src/scripts/"
  local lsan=${LSAN_OPTIONS:-} suppressions
  if [[ $lsan =~ suppressions=([^:]*) ]]; then
    suppressions=${BASH_REMATCH[1]}
    cp "$suppressions" "$work/leak_suppressions.txt"
    lsan=${lsan/"$suppressions"/"$work/leak_suppressions.txt"}
  fi
  chmod -R a+rX "$work"
  local inner=(env CS_INSIDE=1 CS_WORK="$work" CS_PROGRAM="$work/bin/$(basename "$program")"
    CS_PHOTO="$work/background.jpg"
    CS_OUT="$work/out" HOME="$work/home" TMPDIR="$work/tmp" LSAN_OPTIONS="$lsan"
    bash "$work/src/tests/e2e/$(basename "$0")" "$program" "$output_dir" "$@")
  if ((EUID == 0)); then
    uid=$(id -u nobody) gid=$(id -g nobody)
    chown -R "$uid:$gid" "$work"
    # shellcheck disable=SC2016 # the inner shell expands them
    unshare --mount --net -- bash -c '
      mount -t tmpfs -o mode=1777 none /tmp/.X11-unix || exit 1
      exec setpriv --reuid="$1" --regid="$2" --clear-groups -- "${@:3}"' \
      cs_enter "$uid" "$gid" "${inner[@]}" || status=$?
  else
    uid=$(id -u) gid=$(id -g)
    if ! unshare --user --map-root-user --mount --net true 2>/dev/null; then
      cs_error "this user may not make namespaces; skipped"
      exit 77
    fi
    # Root in a user namespace mounts the directory; a second one maps the
    # user back, as sway wants no root.
    # shellcheck disable=SC2016 # the inner shell expands them
    unshare --user --map-root-user --mount --net -- bash -c '
      mount -t tmpfs -o mode=1777 none /tmp/.X11-unix || exit 1
      exec unshare --user --map-user="$1" --map-group="$2" -- "${@:3}"' \
      cs_enter "$uid" "$gid" "${inner[@]}" || status=$?
  fi
  if [[ -n $output_dir ]] && compgen -G "$work/out/*" >/dev/null; then
    mkdir -p "$output_dir"
    cp -r "$work/out/." "$output_dir/"
  fi
  exit "$status"
}

# Inside: the session bus with the accessibility bus on it, then the
# atspi_session.sh helpers.
_cs_inside() {
  if [[ ${CS_IN_SESSION:-} != 1 ]]; then
    local tool
    for tool in dbus-run-session dbus-send; do
      command -v "$tool" >/dev/null || {
        cs_error "$tool is not installed (scripts/setup installs it)"
        exit 1
      }
    done
    export XDG_RUNTIME_DIR=$CS_WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Qt joins the accessibility bus once the session bus has it, and that
    # bus starts when first asked for.
    # shellcheck disable=SC2016 # the inner shell expands them
    CS_IN_SESSION=1 exec dbus-run-session -- bash -c '
      dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || exit 1
      exec "$@"' cs_enter bash "$0" "$@"
  fi
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset DISPLAY WAYLAND_DISPLAY
  E2E_INSIDE_ATSPI=1
  # shellcheck source=tests/e2e/atspi_session.sh
  source "$e2e_dir/atspi_session.sh"
  trap 'cleanup; cs_stop' EXIT
  # The AT-SPI helpers click through the compositor.
  # shellcheck disable=SC2317 # called by click
  click_window_inside() { _cs_atspi_window; }
  # shellcheck disable=SC2317 # called by click
  click_at() {
    local x y
    read -r x y < <(_cs_from_atspi "$1" "$2") || return 1
    cs_click "$x" "$y"
  }
}

# cs_start_series START_BUTTON ANSWER_BOX OK_BUTTON: Начать pressed, and a
# series begun. An injected click can be lost before the compositor has
# given the pointer to the window (seen once in some twenty runs, on the
# first click of a test); the pupil would click again, and so does this,
# once: a second press of Начать only begins the series anew.
cs_start_series() {
  click "$1" "Начать"
  ATSPI_TIMEOUT=5 probe wait "$2:enabled=true" "$3:enabled=true" >/dev/null 2>&1 && return 0
  echo "Начать did not start a series at the first click; clicking again"
  click "$1" "Начать"
  expect "Начать did not start a series" "$2:enabled=true" "$3:enabled=true"
}

CS_COMPOSITOR="" CS_SCALE="" CS_PLATFORM=""
CS_PIDS=()
CS_X_DISPLAY="" CS_INPUT_DISPLAY=""
CS_APP_PID=""
_cs_pointer_extent=""

# cs_start COMPOSITOR SCALE: starts it with one output of
# CS_OUTPUT_WIDTH x CS_OUTPUT_HEIGHT pixels at SCALE and a bar or panel, and
# returns once the bar is up and XWayland takes clients.
cs_start() {
  CS_COMPOSITOR=$1 CS_SCALE=$2
  declare -F "_cs_start_$CS_COMPOSITOR" >/dev/null || {
    cs_error "no compositor '$CS_COMPOSITOR'"
    return 1
  }
  "_cs_start_$CS_COMPOSITOR"
}

# _cs_background LOG COMMAND...: starts COMMAND, to be ended by cs_stop.
_cs_background() {
  local log=$1
  shift
  "$@" >>"$CS_WORK/$log" 2>&1 &
  CS_PIDS+=("$!")
}

# _cs_wait_for WHAT COMMAND...: polls COMMAND until it succeeds, while every
# process started so far lives.
_cs_wait_for() {
  local awaited=$1 status=0
  shift
  hd_wait_until "$CS_START_TIMEOUT" "${CS_PIDS[*]}" "$@" || status=$?
  case $status in
    0) return 0 ;;
    2) cs_error "$CS_COMPOSITOR ended before the $awaited" ;;
    *) cs_error "no $awaited within ${CS_START_TIMEOUT}s" ;;
  esac
  return 1
}

_cs_x_answers() { timeout 5 xdpyinfo -display "$1" >/dev/null; }

_cs_start_sway() {
  local tool
  for tool in sway swaymsg grim wtype xdpyinfo; do
    command -v "$tool" >/dev/null || {
      cs_error "$tool is not installed (scripts/setup installs it)"
      return 1
    }
  done
  cat >"$CS_WORK/sway.conf" <<EOF
output HEADLESS-1 resolution ${CS_OUTPUT_WIDTH}x$CS_OUTPUT_HEIGHT scale $CS_SCALE
xwayland force
bar {
  position bottom
  height $CS_SWAY_BAR_HEIGHT
  status_command echo ready
  # No tray: it would look for a tray host on the session bus first.
  tray_output none
  colors {
    background $CS_BAR_COLOUR
  }
}
EOF
  hs_start "$CS_WORK/sway.conf" "$CS_WORK/sway.log" "$CS_START_TIMEOUT" || return 1
  CS_PIDS+=("$HS_PID")
  _cs_wait_for "bar" _cs_sway_bar_up || return 1
  # XWayland's display is in sway's environment once it runs.
  rm -f "$CS_WORK/x-display"
  timeout 5 swaymsg -q exec "echo \$DISPLAY >'$CS_WORK/x-display'" || return 1
  _cs_wait_for "XWayland display" test -s "$CS_WORK/x-display" || return 1
  CS_X_DISPLAY=$(<"$CS_WORK/x-display")
  _cs_wait_for "XWayland server on $CS_X_DISPLAY" _cs_x_answers "$CS_X_DISPLAY"
}

# The workspace is the output less the bar once swaybar has docked.
_cs_sway_bar_up() {
  local tree
  tree=$(timeout 5 swaymsg -r -t get_tree) || return 1
  /usr/bin/python3 -c '
import json, sys
outputs = [o for o in json.load(sys.stdin)["nodes"] if not o["name"].startswith("__")]
sys.exit(0 if outputs and all(w["rect"]["height"] < o["rect"]["height"]
                              for o in outputs for w in o["nodes"]) else 1)' <<<"$tree"
}

_cs_start_weston() {
  local tool
  for tool in weston weston-debug Xvfb xdotool xdpyinfo import; do
    command -v "$tool" >/dev/null || {
      cs_error "$tool is not installed (scripts/setup installs it)"
      return 1
    }
  done
  # weston 10 scales its outputs by whole numbers only.
  [[ $CS_SCALE =~ ^[1-9]$ ]] || {
    cs_error "weston takes a whole scale, not $CS_SCALE"
    return 1
  }
  mkfifo "$CS_WORK/xvfb.fd"
  # Xvfb writes the number it took to the pipe once it takes clients.
  Xvfb -displayfd 3 -screen 0 "${CS_OUTPUT_WIDTH}x${CS_OUTPUT_HEIGHT}x24" -nolisten tcp -noreset \
    3>"$CS_WORK/xvfb.fd" >"$CS_WORK/xvfb.log" 2>&1 &
  CS_PIDS+=("$!")
  local number=""
  read -r -t "$CS_START_TIMEOUT" number <"$CS_WORK/xvfb.fd" || true
  [[ $number =~ ^[0-9]+$ ]] || {
    cs_error "Xvfb did not report a display within ${CS_START_TIMEOUT}s"
    return 1
  }
  CS_INPUT_DISPLAY=:$number
  # No idle lock, no animations that would put the windows elsewhere for a
  # while, and a panel of a colour a screenshot tells.
  cat >"$CS_WORK/weston.ini" <<EOF
[core]
idle-time=0
[shell]
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
panel-position=top
panel-color=0xff${CS_BAR_COLOUR#\#}
background-color=0xff000000
EOF
  # The X11 backend takes its output's size in logical pixels.
  DISPLAY=$CS_INPUT_DISPLAY _cs_background weston.log weston --backend=x11-backend.so --use-pixman \
    --width=$((CS_OUTPUT_WIDTH / CS_SCALE)) --height=$((CS_OUTPUT_HEIGHT / CS_SCALE)) \
    --scale="$CS_SCALE" --xwayland --socket=wayland-test --debug --idle-time=0 \
    --config="$CS_WORK/weston.ini"
  export WAYLAND_DISPLAY=wayland-test
  _cs_wait_for "wayland socket" test -S "$XDG_RUNTIME_DIR/wayland-test" || return 1
  _cs_wait_for "panel" _cs_weston_panel_up || return 1
  # weston's X11 backend moves its pointer by as much as the X server's moved
  # since the last event it saw, from where it put it at start-up, which may
  # be elsewhere: a click would land off by the difference, on the panel's
  # terminal launcher as often as not. A move to the far corner and then to
  # the near one stops both at the output's edges, after which they agree.
  DISPLAY=$CS_INPUT_DISPLAY timeout 10 xdotool mousemove $((CS_OUTPUT_WIDTH - 1)) $((CS_OUTPUT_HEIGHT - 1)) \
    sleep 0.1 mousemove 0 0 sleep 0.1 mousemove $((CS_OUTPUT_WIDTH / 2)) $((CS_OUTPUT_HEIGHT / 2)) ||
    return 1
  _cs_wait_for "XWayland display" grep -q "xserver listening on display" "$CS_WORK/weston.log" || return 1
  CS_X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$CS_WORK/weston.log" | head -n 1)
  # weston starts the X server for the first client that comes.
  _cs_wait_for "XWayland server on $CS_X_DISPLAY" _cs_x_answers "$CS_X_DISPLAY"
}

_cs_weston_panel_up() { timeout 5 weston-debug scene-graph 2>/dev/null | grep -q "panel for output"; }

# within "X Y W H" "X Y W H": the first rectangle lies inside the second.
within() {
  local x y w h ox oy ow oh
  read -r x y w h <<<"$1"
  read -r ox oy ow oh <<<"$2"
  ((w > 0 && h > 0 && x >= ox && y >= oy && x + w <= ox + ow && y + h <= oy + oh))
}

# cs_launch native|xwayland: starts $CS_PROGRAM on the compositor, natively
# through Qt's wayland plugin or as an X11 client of XWayland; its stderr
# goes to $app_err. Sets CS_APP_PID and app_pid.
cs_launch() {
  CS_PLATFORM=$1
  case $CS_PLATFORM in
    native) QT_QPA_PLATFORM=wayland DISPLAY="" "$CS_PROGRAM" >"$CS_WORK/program.out" 2>"$app_err" & ;;
    xwayland) QT_QPA_PLATFORM=xcb DISPLAY=$CS_X_DISPLAY WAYLAND_DISPLAY="" \
      "$CS_PROGRAM" >"$CS_WORK/program.out" 2>"$app_err" & ;;
    *)
      cs_error "no platform '$CS_PLATFORM'"
      return 1
      ;;
  esac
  CS_APP_PID=$! app_pid=$!
}

# cs_window_geometry: the facts of the window captioned CS_WINDOW_TITLE as
# compositor_geometry.py prints them; fails while the compositor does not
# show the window.
CS_WINDOW_TITLE="Дорвелик"
cs_window_geometry() { "_cs_geometry_$CS_COMPOSITOR" "$CS_WINDOW_TITLE"; }

_cs_geometry_sway() {
  timeout 5 swaymsg -r -t get_tree | /usr/bin/python3 "$e2e_dir/compositor_geometry.py" sway "$1"
}

_cs_geometry_weston() {
  timeout 5 weston-debug scene-graph | /usr/bin/python3 "$e2e_dir/compositor_geometry.py" weston "$1" "$CS_PLATFORM"
}

# cs_fact NAME: one line of cs_window_geometry, without its name.
cs_fact() {
  local facts
  facts=$(cs_window_geometry) || return 1
  sed -n "s/^$1 //p" <<<"$facts"
}

# cs_click X Y, cs_double_click X Y: the left button at a point of the
# compositor's layout, in logical pixels. cs_drag X1 Y1 X2 Y2 [BUTTON
# [MODIFIER]]: a drag from one to the other, with the left button or BUTTON
# (1 to 3) held, and the key MODIFIER (as xdotool names it) held too.
cs_click() { "_cs_input_$CS_COMPOSITOR" click "$@"; }
cs_double_click() { "_cs_input_$CS_COMPOSITOR" double-click "$@"; }
cs_drag() { "_cs_input_$CS_COMPOSITOR" drag "$@"; }
# cs_type TEXT: typed on the keyboard, into the window that has the focus.
# cs_key COMBINATION: keys pressed together, as xdotool names them
# ("super+shift+m").
cs_type() { "_cs_input_$CS_COMPOSITOR" type "$@"; }
cs_key() { "_cs_input_$CS_COMPOSITOR" key "$@"; }

_cs_input_sway() {
  local action=$1
  shift
  case $action in
    # A new virtual keyboard's first key can come before its keymap has
    # reached the program; a pause before it and between keys lets each in.
    type)
      timeout 10 wtype -s 100 -d 30 "$1"
      return
      ;;
    key)
      local -a keys=()
      local key
      IFS=+ read -r -a keys <<<"$1"
      local -a command=(wtype -s 100)
      for key in "${keys[@]:0:${#keys[@]}-1}"; do command+=(-M "$key"); done
      command+=(-k "${keys[-1]}")
      for key in "${keys[@]:0:${#keys[@]}-1}"; do command+=(-m "$key"); done
      timeout 10 "${command[@]}"
      return
      ;;
    drag) (($# == 4)) || {
      cs_error "sway drags with the left button alone here"
      return 1
    } ;;
  esac
  # The output's extent, read once the window shows.
  if [[ -z $_cs_pointer_extent ]]; then
    _cs_pointer_extent=$(cs_fact output | cut -d' ' -f3,4) || return 1
  fi
  local width height
  read -r width height <<<"$_cs_pointer_extent"
  timeout 10 /usr/bin/python3 "$e2e_dir/virtual_pointer.py" --extent "$width" "$height" "$action" "$@"
}

# weston's output lies on its X server's screen at 0,0 in its own pixels.
_cs_input_weston() {
  local action=$1
  shift
  local -a at=() xdo=(timeout 10 env DISPLAY="$CS_INPUT_DISPLAY" xdotool)
  local value
  case $action in
    type)
      "${xdo[@]}" type --delay 30 "$1"
      return
      ;;
    key)
      "${xdo[@]}" key "$1"
      return
      ;;
  esac
  for value in "${@:1:4}"; do at+=($((value * CS_SCALE))); done
  case $action in
    click) "${xdo[@]}" mousemove "${at[0]}" "${at[1]}" sleep 0.1 click 1 ;;
    double-click) "${xdo[@]}" mousemove "${at[0]}" "${at[1]}" sleep 0.1 click --repeat 2 --delay 80 1 ;;
    drag)
      local button=${5:-1} modifier=${6:-}
      local -a hold=() release=()
      [[ -n $modifier ]] && hold=(keydown "$modifier" sleep 0.1) release=(keyup "$modifier")
      "${xdo[@]}" mousemove "${at[0]}" "${at[1]}" sleep 0.1 "${hold[@]}" mousedown "$button" sleep 0.1 \
        mousemove "$(((at[0] + at[2]) / 2))" "$(((at[1] + at[3]) / 2))" sleep 0.1 \
        mousemove "${at[2]}" "${at[3]}" sleep 0.1 mouseup "$button" sleep 0.1 "${release[@]}"
      ;;
  esac
}

# cs_screenshot FILE: the whole output as a PNG, in its own pixels.
cs_screenshot() {
  case $CS_COMPOSITOR in
    sway) timeout 10 grim "$1" ;;
    weston) timeout 10 import -display "$CS_INPUT_DISPLAY" -window root "$1" ;;
  esac
}

# The window's rectangle as AT-SPI gives it ("X Y W H"), in the coordinates
# AT-SPI gives its controls in: on Wayland the window's own, through
# XWayland the X screen's as the program believes it.
_cs_atspi_window() { probe extents "[Дорвелик]"; }

# _cs_content_origin: where the program's window content (AT-SPI's window
# rectangle) starts on the compositor's layout, "X Y".
_cs_content_origin() {
  case $CS_COMPOSITOR/$CS_PLATFORM in
    sway/*) cs_fact origin ;;
    weston/native)
      # Qt draws its own title bar and border on weston, inside the
      # surface: as wide on the left, the right and the bottom, the rest on
      # top.
      local fx fy fw fh width height side
      read -r fx fy fw fh < <(cs_fact frame) || return 1
      read -r _ _ width height < <(_cs_atspi_window) || return 1
      side=$(((fw - width) / 2))
      echo $((fx + side)) $((fy + fh - height - side))
      ;;
    weston/xwayland)
      # The X server knows where the window is; at scale 1 and 2 alike its
      # screen is weston's layout.
      local id
      id=$(DISPLAY=$CS_X_DISPLAY timeout 5 xdotool search --onlyvisible --class dorvelik | head -n 1) || return 1
      [[ -n $id ]] || return 1
      DISPLAY=$CS_X_DISPLAY hd_window_geometry "$id" | cut -d' ' -f1,2
      ;;
  esac
}

# cs_content_box: the rectangle on the compositor's layout that the
# program's window content should fill, "X Y W H": on sway the window's place
# in its tile as sway configured it, elsewhere where the content starts and
# the size AT-SPI gives it.
cs_content_box() {
  local x y width height
  read -r x y < <(_cs_content_origin) || return 1
  if [[ $CS_COMPOSITOR == sway ]]; then
    read -r width height < <(cs_fact configured) || return 1
  else
    read -r _ _ width height < <(_cs_atspi_window) || return 1
  fi
  echo "$x $y $width $height"
}

# _cs_atspi_offset: what to add to a point AT-SPI gives to find it on the
# compositor's layout, "DX DY".
_cs_atspi_offset() {
  local ox oy ax ay
  read -r ox oy < <(_cs_content_origin) || return 1
  read -r ax ay _ _ < <(_cs_atspi_window) || return 1
  echo $((ox - ax)) $((oy - ay))
}

# _cs_from_atspi X Y: a point AT-SPI gives, on the compositor's layout.
_cs_from_atspi() {
  local dx dy
  read -r dx dy < <(_cs_atspi_offset) || return 1
  echo $(($1 + dx)) $(($2 + dy))
}

# Ends the program, the compositor and what it started, in that order.
cs_stop() {
  local pid index
  [[ -n $CS_APP_PID ]] && hd_end_process "$CS_APP_PID"
  CS_APP_PID=""
  for ((index = ${#CS_PIDS[@]} - 1; index >= 0; index--)); do
    pid=${CS_PIDS[index]}
    hd_end_process "$pid"
  done
  CS_PIDS=()
}

# The compositor's logs and the program's stderr, for a failure report.
cs_dump_logs() {
  local log
  for log in "$CS_WORK"/sway.log "$CS_WORK"/weston.log "$CS_WORK"/xvfb.log "$CS_WORK"/program.out; do
    [[ -s $log ]] || continue
    echo "--- $(basename "$log") (last 40 lines)" >&2
    tail -n 40 "$log" >&2
  done
}
