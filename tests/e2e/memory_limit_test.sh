#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started under a limit on its address space (ulimit -v), the program either
# runs as it should or fails as any start-up does: exit code 1 with the
# start-up failure text on stderr. Never a signal, a hang or a black window.
# The limits are one far too small for Qt to load its platform, one in each
# band where a start without a check once went wrong (waiting for ever for
# the session bus after a thread could not start, a crash inside fontconfig,
# a window that could not be painted, a thread missing later on), and one
# comfortably large.
# Usage: memory_limit_test.sh DORVELIK [sanitized]
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/memory_limit.sh
source "$(dirname "$0")/memory_limit.sh"
program=$1

if [[ ${2:-} == sanitized ]]; then
  # AddressSanitizer maps terabytes of shadow memory at start, which no
  # limit on the address space allows.
  echo "SKIP: a sanitized build cannot run under ulimit -v"
  exit 77
fi

# limit in MiB | what is allowed
cases=(
  "84|failed-cleanly"
  "92|failed-cleanly works"
  "100|failed-cleanly works"
  "104|failed-cleanly works"
  "108|failed-cleanly works"
  "120|failed-cleanly works"
  "512|works"
)
failures=0
for case in "${cases[@]}"; do
  mib=${case%%|*} allowed=${case#*|}
  run_under_limit "$program" "$mib"
  if [[ " $allowed " == *" $OUTCOME "* ]]; then
    echo "ok   $mib MiB: $OUTCOME"
  else
    echo "FAIL $mib MiB: $OUTCOME, expected ${allowed// / or }; stderr:" >&2
    tail -n 5 "$LIMIT_ERR" >&2
    failures=$((failures + 1))
  fi
done
((failures == 0)) || fail "$failures of ${#cases[@]} limits went wrong"
