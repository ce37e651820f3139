#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program under a range of limits on its address space (ulimit -v)
# and prints one line per limit with what happened (see memory_limit.sh), to
# find the limits at which it neither runs nor fails cleanly. A tool, not a
# test; all runs share one headless desktop.
# Usage: memory_limit_sweep.sh DORVELIK [FROM_MIB [TO_MIB [STEP_MIB]]]
#   defaults: 60 to 140 MiB in steps of 2
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/memory_limit.sh
source "$(dirname "$0")/memory_limit.sh"
program=$1 from=${2:-60} to=${3:-140} step=${4:-2}

for ((mib = from; mib <= to; mib += step)); do
  run_under_limit "$program" "$mib"
  # The last line on stderr says most about a failure.
  last=$(grep -v '^$' "$LIMIT_ERR" | tail -n 1 | cut -c1-100 || true)
  printf '%4d MiB  %-16s %s\n' "$mib" "$OUTCOME" "$last"
done
