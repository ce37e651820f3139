#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the fuzzers far longer than the tests do, each from the kept seeds in
# fuzz/corpus/NAME plus what earlier long runs found (build/fuzz/long/NAME),
# and prints each one's figures: executions, speed, coverage (edges and
# features), corpus size and crashes. An input that crashes a fuzzer is
# copied to fuzz/regressions/NAME/, which the bounded tests replay from then
# on: commit it with the fix.
#
# Usage: fuzz/run.sh [-r RUNS | -t SECONDS] [-b BUILD_DIR] [NAME...]
#   -r RUNS     executions per fuzzer (default 10000000)
#   -t SECONDS  time per fuzzer instead of a number of executions
#   -b DIR      the build folder holding fuzz/bin (default build)
#   NAME        fuzzers to run (default: all of them in BUILD_DIR/fuzz/bin)
set -euo pipefail
fuzz_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$fuzz_dir")

runs=10000000
seconds=""
build_dir=$repo_dir/build
while getopts "r:t:b:h" option; do
  case $option in
    r) runs=$OPTARG ;;
    t) seconds=$OPTARG ;;
    b) build_dir=$OPTARG ;;
    *) sed -n '3,/^set -euo/{/^set/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
bin_dir=$build_dir/fuzz/bin
[[ -d $bin_dir ]] || { echo "run.sh: no fuzzers in $bin_dir (build first)" >&2; exit 2; }

names=("$@")
if ((${#names[@]} == 0)); then
  for fuzzer in "$bin_dir"/*_fuzzer; do
    name=$(basename "$fuzzer")
    names+=("${name%_fuzzer}")
  done
fi

# The length and memory limits the bounded tests use (fuzz/CMakeLists.txt),
# so that what a long run finds is a failure of the same kind. The time limit
# is larger: over hours on a loaded machine, the sanitizer's allocator once
# took more than 5 s to hand memory back, and a unit was reported as hung.
max_len() {
  case $1 in
    parse_integer) echo 64 ;;
    read_picture) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

status=0
printf '%-18s %12s %10s %8s %8s %8s %8s %s\n' fuzzer executions "exec/s" edges features corpus crashes seconds
for name in "${names[@]}"; do
  fuzzer=$bin_dir/${name}_fuzzer
  [[ -x $fuzzer ]] || { echo "run.sh: no fuzzer $fuzzer" >&2; exit 2; }
  long=$build_dir/fuzz/long/$name
  crashes=$build_dir/fuzz/long/$name-crashes
  # Only this run's findings count; earlier ones were copied out already.
  rm -rf "$crashes"
  mkdir -p "$long" "$crashes"
  seeds=("$fuzz_dir/corpus/$name")
  [[ -d $fuzz_dir/regressions/$name ]] && seeds+=("$fuzz_dir/regressions/$name")
  dict=()
  [[ -f $fuzz_dir/$name.dict ]] && dict=(-dict="$fuzz_dir/$name.dict")
  budget=(-runs="$runs")
  [[ -n $seconds ]] && budget=(-max_total_time="$seconds")
  log=$build_dir/fuzz/long/$name.log
  started=$(date +%s)
  set +e
  "$fuzzer" "$long" "${seeds[@]}" "${dict[@]}" "${budget[@]}" -max_len="$(max_len "$name")" \
    -timeout=25 -malloc_limit_mb=64 -print_final_stats=1 -artifact_prefix="$crashes/" \
    >"$log" 2>&1
  code=$?
  set -e
  elapsed=$(($(date +%s) - started))
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  # The last status line: "#N DONE cov: E ft: F corp: C/..." or the like.
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  found=$(find "$crashes" -type f | wc -l)
  printf '%-18s %12s %10s %8s %8s %8s %8s %s\n' "$name" "${executions:-?}" "${speed:-?}" \
    "${edges:-?}" "${features:-?}" "${corpus:-?}" "$found" "$elapsed"
  if ((found > 0)); then
    mkdir -p "$fuzz_dir/regressions/$name"
    cp "$crashes"/* "$fuzz_dir/regressions/$name/"
    echo "  crash inputs copied to fuzz/regressions/$name/ (log: $log)"
  fi
  if ((code != 0 || found > 0)); then status=1; fi
done
exit $status
