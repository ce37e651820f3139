# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Runs the program under a limit on its address space (ulimit -v) and sorts
# out how it went, for the memory-limit test and the sweep over many limits.
# Source common.sh first.
# The results here are for the scripts that source this file.
# shellcheck disable=SC2034

# How long a run under a limit may take to show its window or to end, and to
# settle after it has; a run that exceeds these has hung.
LIMIT_WINDOW_TIMEOUT=${LIMIT_WINDOW_TIMEOUT:-20}
LIMIT_SETTLE_TIMEOUT=${LIMIT_SETTLE_TIMEOUT:-15}

# The first line of the start-up failure text, whatever the failure.
startup_failure_pattern='^Exception [^ ].* in module [^ ]+ at [0-9A-F]{8}\.'

# run_under_limit PROGRAM MIB: one run under a limit of MIB MiB. Sets
# OUTCOME to one of
#   failed-cleanly  ended with 1, the start-up failure text on stderr, no window
#   works           its window appeared and was painted (more than one colour,
#                   no painter warnings), and Alt+F4 ended it with 0
#   black-window    its window appeared but was not painted
#   window:CAPTION  a window other than the main window appeared (an error box)
#   exit:N          ended with N otherwise
#   signal:NAME     a signal ended it (an abort, a crash)
#   hang            neither a window nor an end within the timeouts
# and LIMIT_ERR to the file holding its stderr. The desktop stays up.
run_under_limit() {
  local program=$1 mib=$2 window caption shot colours status
  [[ -n $HD_XVFB_PID ]] || hd_start || fail "the headless desktop did not start"
  LIMIT_ERR=$HD_DIR/limit-$mib.err
  # shellcheck disable=SC2016  # expanded by the inner shell
  hd_launch bash -c 'ulimit -v "$1" && exec "$2"' limit $((mib * 1024)) "$program" \
    >/dev/null 2>"$LIMIT_ERR"
  local pid=$HD_LAST_PID
  if window=$(hd_wait_for_window dorvelik "$LIMIT_WINDOW_TIMEOUT" "$pid" 2>/dev/null); then
    caption=$(hd_window_caption "$window" 2>/dev/null || true)
    if ! hd_wait_until_idle "$pid" 0.5 "$LIMIT_SETTLE_TIMEOUT" 2>/dev/null; then
      # A window that cannot be painted is asked to paint again and again.
      if grep -q 'QPainter' "$LIMIT_ERR"; then OUTCOME=black-window; else OUTCOME=hang; fi
      hd_end_process "$pid"
      return
    fi
    shot=$HD_DIR/limit-$mib.png
    colours=0
    if hd_screenshot "$shot" "$window" 2>/dev/null; then
      colours=$(convert "$shot" -format %k info: 2>/dev/null || echo 0)
    fi
    if hd_close_with_alt_f4 "$window" 2>/dev/null &&
      hd_wait_for_exit "$pid" "$EXIT_TIMEOUT" 2>/dev/null; then
      status=$HD_EXIT_STATUS
    else
      OUTCOME=hang
      hd_end_process "$pid"
      return
    fi
    if [[ $caption != Дорвелик ]]; then
      OUTCOME="window:$caption"
    elif ((colours <= 1)) || grep -q 'QPainter' "$LIMIT_ERR"; then
      OUTCOME=black-window
    elif ((status == 0)); then
      OUTCOME=works
    else
      _limit_outcome_of_exit "$status"
    fi
    return
  fi
  if hd_alive "$pid"; then
    OUTCOME=hang
    hd_end_process "$pid"
    return
  fi
  hd_wait_for_exit "$pid" 1 2>/dev/null || true
  _limit_outcome_of_exit "$HD_EXIT_STATUS"
}

_limit_outcome_of_exit() {
  local status=$1
  if ((status == 1)) && grep -Eq "$startup_failure_pattern" "$LIMIT_ERR"; then
    OUTCOME=failed-cleanly
  elif ((status > 128)); then
    OUTCOME="signal:$(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
  else
    OUTCOME="exit:$status"
  fi
}
