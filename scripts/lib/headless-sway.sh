# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# sway on wlroots' headless backend, for machines without a screen: its one
# output is HEADLESS-1, it has no input devices and renders with pixman, so
# it needs no GPU, seat or DRM device. sway refuses to run as root; started
# by root it runs as nobody, through setpriv. Source this file, then:
#
#   export XDG_RUNTIME_DIR=...      # a private directory (0700) for sway
#   hs_start CONFIG LOG TIMEOUT     # HS_PID; exports WAYLAND_DISPLAY, SWAYSOCK
#   ...
#   hd_end_process "$HS_PID"
#
# As root, XDG_RUNTIME_DIR and what is in it are handed to nobody, which
# must be able to reach it (as in /tmp) and to read CONFIG (as in there).
# HS_WAYLAND_SOCKET is the socket's path, for a client that has a runtime
# directory of its own (libwayland takes a path in WAYLAND_DISPLAY).

_hs_lib_dir=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/lib/process-wait.sh
source "$_hs_lib_dir/process-wait.sh"

HS_PID=""
HS_WAYLAND_SOCKET=""

hs_error() { echo "headless-sway: $*" >&2; }

_hs_sockets_made() {
  compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" >/dev/null &&
    compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null
}

# hs_start CONFIG LOG TIMEOUT: starts sway with CONFIG, its output added to
# LOG, and returns once it listens on its Wayland and IPC sockets, at most
# TIMEOUT seconds later.
hs_start() {
  local config=$1 log=$2 timeout=$3 status=0
  # Not the sockets of another compositor: sway would take SWAYSOCK for its
  # own socket's path.
  local -a command=(env -u SWAYSOCK -u I3SOCK -u WAYLAND_DISPLAY
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
  command -v sway >/dev/null || {
    hs_error "sway is not installed (scripts/setup installs it)"
    return 1
  }
  [[ -d ${XDG_RUNTIME_DIR:-} ]] || {
    hs_error "XDG_RUNTIME_DIR is not a directory"
    return 1
  }
  if ((EUID == 0)); then
    chown -R "$(id -u nobody):$(id -g nobody)" "$XDG_RUNTIME_DIR" || return 1
    command=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --
      "${command[@]}" HOME="$XDG_RUNTIME_DIR")
  fi
  "${command[@]}" sway -c "$config" >>"$log" 2>&1 &
  HS_PID=$!
  hd_wait_until "$timeout" "$HS_PID" _hs_sockets_made || status=$?
  case $status in
    0) ;;
    2)
      hs_error "sway ended before it listened (its log: $log)"
      return 1
      ;;
    *)
      hs_error "sway did not listen within ${timeout}s (its log: $log)"
      return 1
      ;;
  esac
  HS_WAYLAND_SOCKET=$(compgen -G "$XDG_RUNTIME_DIR/wayland-*[0-9]" | head -n 1)
  export WAYLAND_DISPLAY=${HS_WAYLAND_SOCKET##*/}
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" | head -n 1)
  export SWAYSOCK
}
