# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The settings and results here are for the tests that source this file.
# shellcheck disable=SC2034
# The program's window on KWin or mutter (wayland_desktop.sh), natively or
# through XWayland, and where the compositor has put it. Rectangles are
# printed "X Y WIDTH HEIGHT" in the compositor's pixels, those its pointer
# moves in: KWin's logical pixels, mutter's output pixels (it lays out its
# monitors in their own pixels and scales a native window's surface).
#
#   cw_launch wayland|xcb PROGRAM    # CW_PID, CW_ERR; CW_XWINDOW for xcb
#   cw_output; cw_work_area; cw_frame
#   cw_to_screen X Y                 # a point AT-SPI gave, on the screen
#
# KWin reports its windows to a script (kwin_eval). Mutter without a shell
# tells nothing about a native window, so the program's own Wayland trace
# (WAYLAND_DEBUG) is read instead: the size it gave its window, and where a
# pointer put on the work area's middle met its surface, which places it.
# Through XWayland either compositor is the X window manager, and the X
# server tells the frame and the work area (_NET_WORKAREA).

# shellcheck disable=SC2154 # e2e_dir is wayland_desktop.sh's
# shellcheck source=scripts/lib/x11-window.sh
source "$e2e_dir/../../scripts/lib/x11-window.sh"

CW_PID=""
CW_ERR=""
CW_XWINDOW=""
CW_TRACE=""
CW_PLATFORM=""

# How many of the compositor's pixels make one pixel of the X screen, and
# one of a native window's surface.
_cw_x_unit() { echo 1; }
_cw_surface_unit() {
  if [[ $WD_COMPOSITOR == mutter ]]; then echo "$WD_SCALE"; else echo 1; fi
}

# cw_launch PLATFORM PROGRAM: starts the program with Qt's wayland or xcb
# platform and waits until the compositor shows its window.
cw_launch() {
  CW_PLATFORM=$1
  local program=$2 timeout=${WINDOW_TIMEOUT:-30} deadline
  CW_ERR=$WD_DIR/program.err
  CW_TRACE=$WD_DIR/program.trace
  if [[ $CW_PLATFORM == wayland ]]; then
    # The trace goes to its own file: the program's stderr is read for its
    # own messages. Qt opens the trace's file descriptor as stderr only,
    # so the trace is split from it by its lines' form.
    WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland DISPLAY="" "$program" >"$WD_DIR/program.out" \
      2> >(tee >(grep --line-buffered -E '^\[ *[0-9]+\.[0-9]+\] ' >"$CW_TRACE") | grep --line-buffered -v -E '^\[ *[0-9]+\.[0-9]+\] ' >"$CW_ERR") &
    CW_PID=$!
  else
    QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY="" "$program" >"$WD_DIR/program.out" 2>"$CW_ERR" &
    CW_PID=$!
  fi
  deadline=$(($(date +%s) + timeout))
  until _cw_window_shown; do
    hd_alive "$CW_PID" || { echo "the program ended before its window was shown" >&2; return 1; }
    (($(date +%s) < deadline)) || { echo "no window of the program after ${timeout}s" >&2; return 1; }
    sleep 0.1
  done
}

_cw_window_shown() {
  if [[ $CW_PLATFORM == xcb ]]; then
    CW_XWINDOW=$(hd_wait_for_window dorvelik 0.2 "$CW_PID" 2>/dev/null) && hd_window_viewable "$CW_XWINDOW"
  elif [[ $WD_COMPOSITOR == kwin ]]; then
    [[ -n $(_cw_kwin_rect frameGeometry) ]]
  else
    grep -q 'set_window_geometry' "$CW_TRACE" 2>/dev/null
  fi
}

# _cw_kwin_window EXPRESSION: EXPRESSION of the program's window "c", which
# KWin finds by the process id, and "area", a function of KWin's area kinds.
_cw_kwin_window() {
  kwin_eval "
    var c = workspace.clientList().filter(function (w) { return w.pid == $CW_PID && !w.dock; })[0];
    function rect(r) { return [r.x, r.y, r.width, r.height].join(' '); }
    function area(kind) { return rect(workspace.clientArea(kind, c)); }
    if (c) report($1);"
}

_cw_kwin_rect() { _cw_kwin_window "rect(c.$1)"; }

cw_output() {
  case $WD_COMPOSITOR in
    kwin) _cw_kwin_window "area(KWin.ScreenArea)" ;;
    mutter) echo 0 0 "$WD_OUTPUT_WIDTH" "$WD_OUTPUT_HEIGHT" ;;
  esac
}

cw_work_area() {
  case $WD_COMPOSITOR in
    kwin) _cw_kwin_window "area(KWin.MaximizeArea)" ;;
    mutter) hd_work_area ;;
  esac
}

# cw_frame: the window with the decorations the compositor or Qt draws.
cw_frame() {
  if [[ $WD_COMPOSITOR == kwin ]]; then
    _cw_kwin_rect frameGeometry
  elif [[ $CW_PLATFORM == xcb ]]; then
    # What the window manager draws around the window, by its own account:
    # mutter's frame window also holds invisible borders to grab for a
    # resize, which are no part of what is seen.
    local x y width height extents
    read -r x y width height < <(hd_window_geometry "$CW_XWINDOW") || return 1
    mapfile -t extents < <(hd_window_cardinals "$CW_XWINDOW" _NET_FRAME_EXTENTS)
    ((${#extents[@]} == 4)) || extents=(0 0 0 0)
    echo $((x - extents[0])) $((y - extents[2])) $((width + extents[0] + extents[1])) \
      $((height + extents[2] + extents[3]))
  else
    local x y
    read -r x y < <(_cw_surface_origin) || return 1
    read -r gx gy gw gh < <(_cw_trace_last 'xdg_surface@[0-9]+\.set_window_geometry') || return 1
    local unit
    unit=$(_cw_surface_unit)
    echo $((x + gx * unit)) $((y + gy * unit)) $((gw * unit)) $((gh * unit))
  fi
}

# _cw_trace_last PATTERN: the numbers in the arguments of the last line of
# the trace that matches PATTERN, whole pixels, one space apart.
_cw_trace_last() {
  local line
  line=$(grep -E "$1\(" "$CW_TRACE" | tail -n 1)
  [[ -n $line ]] || { echo "no $1 in the program's Wayland trace" >&2; return 1; }
  line=${line#*\(}
  line=${line%)*}
  # wl_fixed values print with decimals; surface positions here are whole.
  sed -E 's/wl_surface@[0-9]+, //; s/\.[0-9]+//g; s/, / /g' <<<"$line"
}

# Where the native window's surface begins, from the pointer: put on the
# work area's middle, it enters or moves over the surface at a point the
# trace tells in the surface's own pixels.
_cw_surface_origin() {
  local ax ay aw ah px py sx sy unit
  read -r ax ay aw ah < <(cw_work_area) || return 1
  px=$((ax + aw / 2)) py=$((ay + ah / 2))
  wd_input move $((px - 7)) $((py - 5)) sleep 0.1 move "$px" "$py" sleep 0.2 || return 1
  read -r sx sy < <(_cw_trace_last 'wl_pointer@[0-9]+\.(enter|motion)' | awk '{print $(NF-1), $NF}') ||
    return 1
  unit=$(_cw_surface_unit)
  echo $((px - sx * unit)) $((py - sy * unit))
}

# cw_maximised: the window is maximised, where the compositor tells: the X
# window manager in _NET_WM_STATE. KWin's scripting in this version and
# mutter's Wayland side do not say; there the frame on the work area is all.
cw_maximised() {
  [[ $CW_PLATFORM != xcb ]] || hd_window_maximised "$CW_XWINDOW"
}

# cw_content_origin: where AT-SPI's 0,0 lies on the screen. Through XWayland
# that is the X screen's corner; natively it is the window's inside, within
# the surface where no decoration is.
cw_content_origin() {
  if [[ $CW_PLATFORM == xcb ]]; then
    echo 0 0
  elif [[ $WD_COMPOSITOR == kwin ]]; then
    # KWin draws the decoration, around the surface.
    _cw_kwin_rect bufferGeometry | awk '{print $1, $2}'
  else
    # Qt's own decoration lies inside the window geometry: as wide at the
    # sides as at the bottom, with the title bar on top.
    local fx fy fw fh cw ch unit side top
    read -r fx fy fw fh < <(cw_frame) || return 1
    read -r _ _ cw ch < <(probe extents "[Дорвелик]") || return 1
    unit=$(_cw_surface_unit)
    side=$(((fw / unit - cw) / 2))
    top=$((fh / unit - ch - side))
    echo $((fx + side * unit)) $((fy + top * unit))
  fi
}

# cw_to_screen X Y: a point in AT-SPI's coordinates, in the compositor's.
cw_to_screen() {
  local ox oy unit
  read -r ox oy < <(cw_content_origin) || return 1
  if [[ $CW_PLATFORM == xcb ]]; then unit=$(_cw_x_unit); else unit=$(_cw_surface_unit); fi
  echo $((ox + $1 * unit)) $((oy + $2 * unit))
}
