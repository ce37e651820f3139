#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Without a display to talk to, the program cannot show its failure box: it
# writes the start-up failure text to stderr and ends with exit code 1 at
# once, without hanging and without a crash.
# Usage: no_display_test.sh DORVELIK unset|xcb|stale
set -euo pipefail
program=$1 case=$2

fail() {
  echo "FAIL ($case): $*" >&2
  [[ -n ${err:-} ]] && { echo "--- stderr of the program" >&2; printf '%s\n' "$err" >&2; }
  exit 1
}

environment=(-u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM)
case $case in
  unset) ;;                                   # Qt picks its platform itself
  xcb) environment+=(QT_QPA_PLATFORM=xcb) ;;  # X11 asked for by name
  # A display that was there once: an X server that has gone away.
  stale) environment+=(DISPLAY=:65000 QT_QPA_PLATFORM=xcb) ;;
  *) fail "unknown case" ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
timeout -k 2 10 env "${environment[@]}" "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
err=$(<"$work/err")

((status != 124 && status != 137)) || fail "the program still ran after 10s"
# 1 is an orderly exit; a crash or abort() ends it by a signal (128 + n).
((status == 1)) || fail "exit code $status, expected 1"

# The failure text comes after whatever Qt itself has said: the line
# "Exception <class> in module dorvelik at <8 hex digits>." with CR LF, then
# the message, its full stop and CR LF, the last thing written.
header=$(grep -m1 '^Exception ' "$work/err") || fail "stderr has no line beginning 'Exception '"
header_pattern='^Exception [A-Za-z_][A-Za-z0-9_:]* in module dorvelik at [0-9A-F]{8}\.'$'\r''$'
[[ $header =~ $header_pattern ]] || fail "the failure text begins with '$header'"
[[ $(tail -c 3 "$work/err" | od -An -tx1 | tr -d ' \n') == 2e0d0a ]] ||
  fail "stderr does not end with '.' and CR LF"
echo "exit code 1 and: ${header%$'\r'}"
