#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the window's stored description decides about how it opens.
# Usage: described_window_test.sh DORVELIK caption|maximised
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
program=$1 aspect=$2

start_program "$program"
case $aspect in
  # The window's own caption, which is not the application title.
  caption)
    caption=$(hd_window_caption "$WINDOW") || fail "window $WINDOW has no _NET_WM_NAME"
    [[ $caption == "Дорвелик" ]] || fail "the caption is '$caption', expected 'Дорвелик'"
    ;;
  # Maximised in both directions, as the window manager records it.
  maximised)
    # A window manager may map the window first and maximise it a moment
    # later, so give it until the program has settled.
    wait_until_settled
    states=$(hd_window_atoms "$WINDOW" _NET_WM_STATE) || states=""
    for atom in _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ; do
      grep -qx "$atom" <<<"$states" || fail "_NET_WM_STATE lacks $atom; it holds: ${states//$'\n'/ }"
    done
    ;;
  *) fail "unknown aspect: $aspect" ;;
esac
echo "$aspect as described"
