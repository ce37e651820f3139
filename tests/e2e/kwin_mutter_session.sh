# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The settings here are for the tests that source this file.
# shellcheck disable=SC2034
# KWin and mutter for compositor_session.sh: source this file after it, and
# cs_start kwin 2 or cs_start mutter 1 starts one as it starts sway or
# weston, headless with XWayland, one output of CS_OUTPUT_WIDTH x
# CS_OUTPUT_HEIGHT pixels at the scale. Neither has a bar or panel of its
# own: the test brings a docked X panel (panel.sh), whose strut both take
# off their work area. Then
#
#   cs_launch native|xwayland         # as for the others; WAYLAND_DEBUG for
#                                     # mutter's native window, see below
#   cs_fact frame                     # output, work_area, frame, origin
#   km_input move 100 200 click       # input through the compositor
#   km_maximised                      # the window is maximised, where told
#   kwin_eval 'report(workspace.clientList().length)'
#
# Rectangles are "X Y WIDTH HEIGHT" in the compositor's logical pixels, as
# for the others. KWin reports its windows to a script. Mutter without a
# shell tells nothing about a native window, so the program's own Wayland
# trace (WAYLAND_DEBUG, in its stderr) is read instead: the window geometry
# it gave, and where a pointer put on the work area's middle met its
# surface, which places it. Through XWayland either compositor is the X
# window manager, and the X server tells the frame and the work area
# (_NET_WORKAREA), in mutter's output pixels or KWin's logical ones.
#
# KWin runs from a copy of its executable: the installed one carries a file
# capability that a container's bounding set may not allow, and is refused
# to start. Its fake-input protocol, which compositor_input.py drives, is
# given only to programs whose desktop entry asks for it; the session gives
# python3 one. Mutter takes its input over RemoteDesktop and its scale from
# the scaling-factor setting, read when it starts.

# shellcheck disable=SC2154 # e2e_dir is compositor_session.sh's
# shellcheck source=tests/e2e/panel.sh
source "$e2e_dir/panel.sh"

KM_XWINDOW=""
KM_INPUT_TIMEOUT=30
KM_SCRIPT_TIMEOUT=10

_cs_start_kwin() {
  _km_need kwin_wayland kbuildsycoca5 Xwayland xdpyinfo || return 1
  local python
  mkdir -p "$CS_WORK/share/applications" "$CS_WORK/home/.config"
  export XDG_DATA_DIRS=$CS_WORK/share:/usr/local/share:/usr/share
  export XDG_CONFIG_HOME=$CS_WORK/home/.config XDG_CACHE_HOME=$CS_WORK/home/.cache
  cp /usr/bin/kwin_wayland "$CS_WORK/bin/kwin_wayland"
  # The entry KWin looks up by the executable's path to grant it the
  # privileged interfaces it lists; python3 is what runs the input tool.
  # KWin takes the first entry whose command is that executable, and
  # Debian's python3 brings one of its own (python3.11.desktop): this one
  # has the same name, earlier on XDG_DATA_DIRS, and so stands in its stead.
  python=$(readlink -f /usr/bin/python3)
  cat >"$CS_WORK/share/applications/$(basename "$python").desktop" <<EOF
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
  kbuildsycoca5 --noincremental >>"$CS_WORK/kwin.log" 2>&1 || {
    cs_error "kbuildsycoca5 failed"
    return 1
  }
  # The virtual output is given in logical pixels.
  KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 _cs_background kwin.log "$CS_WORK/bin/kwin_wayland" \
    --virtual --xwayland --socket wayland-test --width $((CS_OUTPUT_WIDTH / CS_SCALE)) \
    --height $((CS_OUTPUT_HEIGHT / CS_SCALE)) --scale "$CS_SCALE" --no-lockscreen \
    --no-global-shortcuts --no-kactivities
  export WAYLAND_DISPLAY=wayland-test
  _cs_wait_for "wayland socket" test -S "$XDG_RUNTIME_DIR/wayland-test" || return 1
  _cs_wait_for "KWin's scripting" _km_kwin_scripting || return 1
  _km_find_x_display || return 1
  _km_start_input
}

_km_kwin_scripting() {
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.freedesktop.DBus.Introspectable.Introspect >/dev/null
}

_cs_start_mutter() {
  _km_need mutter gsettings Xwayland xdpyinfo || return 1
  export XDG_CONFIG_HOME=$CS_WORK/home/.config
  # Mutter takes an integer scale for its monitors from this setting.
  gsettings set org.gnome.desktop.interface scaling-factor "$CS_SCALE" || {
    cs_error "could not set the scaling factor"
    return 1
  }
  _cs_background mutter.log mutter --headless --wayland --wayland-display wayland-test \
    --virtual-monitor "${CS_OUTPUT_WIDTH}x$CS_OUTPUT_HEIGHT"
  export WAYLAND_DISPLAY=wayland-test
  _cs_wait_for "wayland socket" test -S "$XDG_RUNTIME_DIR/wayland-test" || return 1
  # It takes a second display for its own services; the first is the public one.
  _cs_wait_for "XWayland display" grep -q "Using public X11 display" "$CS_WORK/mutter.log" || return 1
  CS_X_DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$CS_WORK/mutter.log" | head -n 1)
  # Its XWayland takes clients with its cookie.
  local cookie
  for cookie in "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*; do
    [[ -e $cookie ]] && export XAUTHORITY=$cookie
  done
  _cs_wait_for "XWayland server on $CS_X_DISPLAY" _cs_x_answers "$CS_X_DISPLAY" || return 1
  export DISPLAY=$CS_X_DISPLAY
  _km_start_input
}

# KWin's XWayland socket is the one in this namespace's /tmp/.X11-unix.
_km_find_x_display() {
  _cs_wait_for "XWayland socket" compgen -G "/tmp/.X11-unix/X*" >/dev/null || return 1
  local socket
  socket=$(compgen -G "/tmp/.X11-unix/X*" | head -n 1)
  CS_X_DISPLAY=:${socket##*/X}
  _cs_wait_for "XWayland server on $CS_X_DISPLAY" _cs_x_answers "$CS_X_DISPLAY" || return 1
  export DISPLAY=$CS_X_DISPLAY
}

_km_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      cs_error "$tool is not installed (scripts/setup installs it)"
      return 1
    }
  done
}

# One input server for the whole session (compositor_input.py serve).
_km_start_input() {
  mkfifo "$CS_WORK/input.requests" "$CS_WORK/input.replies"
  _cs_background input.log /usr/bin/python3 "$e2e_dir/compositor_input.py" "$CS_COMPOSITOR" \
    serve "$CS_WORK/input.requests" "$CS_WORK/input.replies"
}

# km_input ACTION...: see compositor_input.py; returns once the compositor
# has had the input.
km_input() {
  local reply
  # A pipe's open waits for the other end: bounded, for a server that died.
  # The inner shell expands its own arguments.
  # shellcheck disable=SC2016
  timeout "$KM_INPUT_TIMEOUT" bash -c 'echo "${*:2}" >"$1"' km_input "$CS_WORK/input.requests" "$@" || {
    cs_error "the input server took no request"
    return 1
  }
  reply=$(timeout "$KM_INPUT_TIMEOUT" head -n 1 "$CS_WORK/input.replies") || {
    cs_error "the input server did not answer"
    return 1
  }
  [[ $reply == ok ]] || {
    cs_error "input $*: $reply"
    return 1
  }
}

# The actions cs_click, cs_type and cs_key take, in logical pixels.
_cs_input_kwin() { _km_input_as_cs "$@"; }
_cs_input_mutter() { _km_input_as_cs "$@"; }
_km_input_as_cs() {
  case $1 in
    click) km_input move "$2" "$3" click ;;
    double-click) km_input move "$2" "$3" click sleep 0.08 click ;;
    drag) km_input move "$2" "$3" down move $((($2 + $4) / 2)) $((($3 + $5) / 2)) move "$4" "$5" up ;;
    type) km_input type "$2" ;;
    key) km_input key "$2" ;;
  esac
}

# kwin_eval JAVASCRIPT: runs the script in KWin's scripting engine and prints
# what it passed to report(), one line a call. KWin prints a script's
# print() to its log, where the lines are found by a mark of this call's.
kwin_eval() {
  local mark file id deadline
  # Unique in every subshell too, where a counter would not be.
  mark="e2e-$BASHPID-${EPOCHREALTIME//[.,]/}"
  file=$CS_WORK/$mark.js
  {
    echo "function report(text) { print('$mark ' + text); }"
    echo "try { $1"
    echo "} catch (error) { report('error ' + error); }"
    echo "print('$mark-end');"
  } >"$file"
  id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$file" "string:$mark") || {
    cs_error "KWin did not load a script"
    return 1
  }
  id=${id##* }
  dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null || {
    cs_error "KWin did not run script $id"
    return 1
  }
  deadline=$(($(_hd_now_ms) + KM_SCRIPT_TIMEOUT * 1000))
  until grep -q "^js: $mark-end\$" "$CS_WORK/kwin.log"; do
    (($(_hd_now_ms) < deadline)) || {
      cs_error "KWin's script $mark did not end"
      return 1
    }
    sleep 0.05
  done
  dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript "string:$mark" >/dev/null || true
  sed -n "s/^js: $mark //p" "$CS_WORK/kwin.log"
}

# kwin_window STATEMENTS: runs STATEMENTS with the program's window as "c",
# which KWin finds by the process id, and "rect" and "area", which print a
# rectangle and one of KWin's areas for c; nothing while there is no window.
kwin_window() {
  kwin_eval "
    var c = workspace.clientList().filter(function (w) { return w.pid == $CS_APP_PID && !w.dock; })[0];
    function rect(r) { return [r.x, r.y, r.width, r.height].join(' '); }
    function area(kind) { return rect(workspace.clientArea(kind, c)); }
    if (c) { $1 }"
}

# The facts cs_fact reads, as compositor_geometry.py prints them for the
# others: output, work_area, frame, origin (where AT-SPI's 0,0 of the
# window's inside lies). Fails while the compositor does not show the window.
_cs_geometry_kwin() {
  local facts
  facts=$(kwin_window "report('output ' + area(KWin.ScreenArea)); report('work_area ' + area(KWin.MaximizeArea));
    report('frame ' + rect(c.frameGeometry)); report('surface ' + rect(c.bufferGeometry));") || return 1
  [[ -n $facts ]] || return 1
  sed '/^surface /d' <<<"$facts"
  if [[ $CS_PLATFORM == native ]]; then
    # KWin draws the decoration around the surface.
    sed -n 's/^surface \([-0-9]*\) \([-0-9]*\) .*/origin \1 \2/p' <<<"$facts"
  else
    echo "origin $(_km_x_inside_origin)"
  fi
}

_cs_geometry_mutter() {
  local area
  area=$(_km_scaled_x "$(hd_work_area)") || return 1
  echo "output 0 0 $((CS_OUTPUT_WIDTH / CS_SCALE)) $((CS_OUTPUT_HEIGHT / CS_SCALE))"
  echo "work_area $area"
  if [[ $CS_PLATFORM == xwayland ]]; then
    echo "frame $(_km_scaled_x "$(_km_x_frame)")" || return 1
    echo "origin $(_km_x_inside_origin)"
    return
  fi
  local sx sy gx gy gw gh side top width height
  read -r sx sy < <(_km_mutter_surface_origin "$area") || return 1
  read -r gx gy gw gh < <(_km_trace_last 'xdg_surface@[0-9]+\.set_window_geometry') || return 1
  echo "frame $((sx + gx)) $((sy + gy)) $gw $gh"
  # Qt's own decoration lies inside the window geometry: as wide at the
  # sides as at the bottom, with the title bar on top.
  read -r _ _ width height < <(probe extents "[$CS_WINDOW_TITLE]") || return 1
  side=$(((gw - width) / 2)) top=$((gh - height - (gw - width) / 2))
  echo "origin $((sx + gx + side)) $((sy + gy + top))"
}

# km_x_window: the program's X window, once it is managed.
_km_x_window() {
  if [[ -z $KM_XWINDOW ]]; then
    KM_XWINDOW=$(hd_wait_for_window "$app" 0.2 "$CS_APP_PID" 2>/dev/null) || return 1
  fi
  echo "$KM_XWINDOW"
}

# What the X window manager draws around the window, by its own account
# (_NET_FRAME_EXTENTS): mutter's frame window also holds invisible borders
# to grab for a resize, which are no part of what is seen.
_km_x_frame() {
  local window x y width height extents
  window=$(_km_x_window) || return 1
  read -r x y width height < <(hd_window_geometry "$window") || return 1
  mapfile -t extents < <(hd_window_cardinals "$window" _NET_FRAME_EXTENTS)
  ((${#extents[@]} == 4)) || extents=(0 0 0 0)
  echo $((x - extents[0])) $((y - extents[2])) $((width + extents[0] + extents[1])) \
    $((height + extents[2] + extents[3]))
}

# Through XWayland AT-SPI gives the X screen's coordinates: its 0,0 is the
# screen's corner.
_km_x_inside_origin() { echo 0 0; }

# _km_scaled_x "X Y W H": a rectangle of the X screen in logical pixels:
# mutter's XWayland screen is in the output's own pixels.
_km_scaled_x() {
  local divisor=1 value out=()
  [[ $CS_COMPOSITOR == mutter ]] && divisor=$CS_SCALE
  [[ -n $1 ]] || return 1
  for value in $1; do out+=($((value / divisor))); done
  echo "${out[*]}"
}

# km_from_atspi X Y: a point AT-SPI gave, in logical pixels.
km_from_atspi() {
  local ox oy
  read -r ox oy < <(cs_fact origin) || return 1
  if [[ $CS_PLATFORM == xwayland ]]; then
    read -r ox oy < <(_km_scaled_x "$1 $2") || return 1
    echo "$ox $oy"
  else
    echo $((ox + $1)) $((oy + $2))
  fi
}

# km_maximised: the window is maximised, where the compositor tells: the X
# window manager in _NET_WM_STATE. KWin's scripting in this version and
# mutter's Wayland side do not say; there the frame on the work area is all.
km_maximised() {
  [[ $CS_PLATFORM != xwayland ]] || hd_window_maximised "$(_km_x_window)"
}

km_state_text() {
  if [[ $CS_PLATFORM == xwayland ]]; then hd_window_state_text "$(_km_x_window)"; else echo "not told"; fi
}

# _km_trace_last PATTERN: the numbers in the arguments of the last line of
# the program's Wayland trace that matches PATTERN, one space apart.
_km_trace_last() {
  local line
  line=$(grep -E "^\[ *[0-9.]+\] +(-> )?$1\(" "$app_err" | tail -n 1)
  [[ -n $line ]] || {
    echo "no $1 in the program's Wayland trace" >&2
    return 1
  }
  line=${line#*\(}
  line=${line%)*}
  # wl_fixed values print with decimals; the positions asked for are whole.
  sed -E 's/wl_surface@[0-9]+, //; s/\.[0-9]+//g; s/, / /g' <<<"$line"
}

# Where mutter put the native window's surface, from the pointer: put on
# the work area's middle, it enters or moves over the surface at a point
# the trace tells in the surface's own, logical pixels.
_km_mutter_surface_origin() {
  local ax ay aw ah px py sx sy pointer='wl_pointer@[0-9]+\.(enter|motion)' before
  read -r ax ay aw ah <<<"$1"
  px=$((ax + aw / 2)) py=$((ay + ah / 2))
  before=$(grep -c -E "$pointer\(" "$app_err" || true)
  km_input move $((px - 7)) $((py - 5)) sleep 0.1 move "$px" "$py" sleep 0.2 || return 1
  # Without a new event the pointer is not on the window at all, and the
  # last one tells of another place.
  local deadline=$(($(_hd_now_ms) + 2000))
  until (($(grep -c -E "$pointer\(" "$app_err" || true) > before)); do
    (($(_hd_now_ms) < deadline)) || {
      echo "the window is not under the work area's middle, $px,$py" >&2
      return 1
    }
    sleep 0.05
  done
  read -r sx sy < <(_km_trace_last "$pointer" | awk '{print $(NF-1), $NF}') ||
    return 1
  echo $((px - sx)) $((py - sy))
}

# The compositor's log, the input server's and the program's stderr without
# its Wayland trace, for a failure's report.
km_dump_logs() {
  local log
  if [[ -s $app_err ]]; then
    grep -v -E '^\[ *[0-9.]+\] ' "$app_err" >"$CS_WORK/program.err" || true
    mv "$CS_WORK/program.err" "$app_err"
  fi
  for log in "$CS_WORK"/kwin.log "$CS_WORK"/mutter.log "$CS_WORK"/input.log; do
    [[ -s $log ]] || continue
    echo "--- $(basename "$log") (last 40 lines)" >&2
    grep -v -e '^>' -e '^js: ' "$log" | tail -n 40 >&2
  done
}
