#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process start-up of dorvelik against two floors: a bare Qt window (a
# QApplication and one empty maximised QWidget) and a text window (the same
# with one embedded face loaded as dorvelik loads its faces, and one line of
# text in it: what any window with text pays for its fonts). All three are
# measured in the same run on one private headless desktop, so that the
# machine's load and speed cancel out in the ratios. Builds nothing: give it
# the binaries of an optimised build.
#
# Usage: bench/startup.sh [-n RUNS] [--no-callgrind] [--keep DIR]
#            [DORVELIK [BARE_WINDOW [FIRST_PAINT_TIMER [TEXT_WINDOW]]]]
#   -n RUNS         runs of each program (default 20), rotating which one
#                   goes first so that a drift in the machine's load hits all
#   --no-callgrind  skip the instruction counts
#   --keep DIR      keep the callgrind profiles in DIR for callgrind_annotate
# The binaries default to those in $BENCH_BUILD_DIR (default: build/ in the
# repository): app/dorvelik, bench/bench_bare_window, bench/bench_first_paint,
# bench/bench_text_window.
#
# For each program: time from its start to its window being mapped and to
# its first paint into that window (the X server's DAMAGE report), as median
# and interquartile range; the processor time and the peak resident memory
# (VmHWM) it has used once the window has settled; with valgrind present,
# the instructions executed up to the event loop (QCoreApplication::exec),
# to the start of teardown and over the whole run, ended by SIGTERM once the
# window has settled. Each figure comes with the ratios dorvelik / bare and
# dorvelik / text.
# The callgrind runs take 15-30 s; the timed runs about 1 s a pair.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$bench_dir")
# shellcheck source=scripts/lib/headless-desktop.sh
source "$repo_dir/scripts/lib/headless-desktop.sh"

runs=20
callgrind=1
keep_dir=""
while (($#)); do
  case $1 in
    -n) runs=${2:?-n needs a number}; shift 2 ;;
    --no-callgrind) callgrind=0; shift ;;
    --keep) keep_dir=${2:?--keep needs a folder}; shift 2 ;;
    -h | --help) sed -n '3,/^set -euo/{/^set/d;s/^# \{0,1\}//;p}' "${BASH_SOURCE[0]}"; exit 0 ;;
    --) shift; break ;;
    -*) echo "startup.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: -n wants a positive number" >&2; exit 2; }

build_dir=${BENCH_BUILD_DIR:-$repo_dir/build}
dorvelik=${1:-$build_dir/app/dorvelik}
bare=${2:-$build_dir/bench/bench_bare_window}
timer=${3:-$build_dir/bench/bench_first_paint}
text=${4:-$build_dir/bench/bench_text_window}
for binary in "$dorvelik" "$bare" "$timer" "$text"; do
  [[ -x $binary ]] || { echo "startup.sh: no program at $binary (build it first)" >&2; exit 2; }
done

trap hd_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
hd_start || { echo "startup.sh: the headless desktop did not start" >&2; exit 1; }

# The environment hd_launch gives a program: this desktop, no session bus
# (so no assistive technology listens), nothing inherited that would send
# the program elsewhere.
run_env=(env -u QT_DEBUG_PLUGINS QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$HD_DIR/runtime"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$HD_DIR/no-session-bus")

# measure NAME TIMER_OPTIONS... -- COMMAND...: one run through the timer;
# its key=value report goes to $HD_DIR/NAME.result. Fails on a program that
# painted nothing or did not end cleanly on SIGTERM.
measure() {
  local name=$1 result
  shift
  result=$HD_DIR/$name.result
  if ! "${run_env[@]}" "$timer" --output "$HD_DIR/$name.out" "$@" >"$result"; then
    echo "startup.sh: the run of $name failed; its output:" >&2
    cat "$HD_DIR/$name.out" >&2 || true
    hd_dump_logs
    exit 1
  fi
  if [[ $(field exit_code "$result") != 0 ]]; then
    echo "startup.sh: $name did not end with 0 on SIGTERM: $(field exit_code "$result")" >&2
    cat "$HD_DIR/$name.out" >&2 || true
    exit 1
  fi
}

field() { sed -n "s/^$1=//p" "$2"; }

# Median and quartiles (linear between ranks) of the numbers on stdin.
quartiles() {
  sort -g | awk '
    { v[NR] = $1 }
    function q(p,   r, i) { r = 1 + (NR - 1) * p; i = int(r); return v[i] + (r - i) * (v[i + 1 < NR ? i + 1 : NR] - v[i]) }
    END { printf "%.1f %.1f %.1f\n", q(0.5), q(0.25), q(0.75) }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "n/a" }'; }

declare -A samples=()
record() {
  local program=$1 name=$2 key
  for key in mapped_ms painted_ms cpu_ms vmhwm_kb; do
    samples[$program.$key]+="$(field "$key" "$HD_DIR/$name.result") "
  done
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A binaries=([dorvelik]=$dorvelik [bare]=$bare [text]=$text)
programs=(dorvelik bare text)
# One unmeasured run of each first, so that all find their libraries and
# fonts in the page cache.
for program in "${programs[@]}"; do measure "warm-$program" -- "${binaries[$program]}"; done
for ((i = 1; i <= runs; i++)); do
  for ((j = 0; j < ${#programs[@]}; j++)); do
    program=${programs[(i + j) % ${#programs[@]}]}
    measure "$program.$i" -- "${binaries[$program]}"
    record "$program" "$program.$i"
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

echo "Start-up, dorvelik against a bare Qt window and a window with one line of text:"
echo "$runs runs each, rotating; Xvfb ${HD_SCREEN} with openbox;"
echo "load average $load_before before, $load_after after"
# table_line TITLE DORVELIK BARE TEXT /BARE /TEXT: one line of the table.
table_line() { printf '%-22s %-24s %-24s %-24s %-7s %s\n' "$@"; }
table_line "" "dorvelik" "bare window" "text window" "/bare" "/text"
# spread PROGRAM KEY SCALE: "median q1 q3" of a figure over the runs.
spread() {
  tr ' ' '\n' <<<"${samples[$1.$2]}" | grep . | awk -v s="$3" '{ print $1 / s }' | quartiles
}
row() {
  local title=$1 key=$2 scale=$3 d_med d_q1 d_q3 b_med b_q1 b_q3 t_med t_q1 t_q3
  read -r d_med d_q1 d_q3 < <(spread dorvelik "$key" "$scale")
  read -r b_med b_q1 b_q3 < <(spread bare "$key" "$scale")
  read -r t_med t_q1 t_q3 < <(spread text "$key" "$scale")
  table_line "$title" "$d_med ($d_q1-$d_q3)" "$b_med ($b_q1-$b_q3)" \
    "$t_med ($t_q1-$t_q3)" "$(ratio "$d_med" "$b_med")" "$(ratio "$d_med" "$t_med")"
}
echo "(medians, interquartile range in brackets)"
row "window mapped, ms" mapped_ms 1
row "first paint, ms" painted_ms 1
row "processor time, ms" cpu_ms 1
row "peak RSS, MiB" vmhwm_kb 1024

if ((callgrind == 0)); then exit 0; fi
if ! command -v valgrind >/dev/null; then
  echo "(no valgrind: instruction counts left out)"
  exit 0
fi

# Instruction counts: one run each under callgrind, which is deterministic
# enough for that (what the event loop does varies a little with timing).
# The profile is cut where the program enters its event loop and where it
# starts tearing the application object down. The teardown is shown apart:
# Qt's font database, when nothing has used it, first sets fontconfig up in
# its destructor only to free it, which would charge the bare window at its
# end for the fonts it never used.
profile_dir=${keep_dir:-$HD_DIR/callgrind}
mkdir -p "$profile_dir"
declare -A counts=()
for program in "${programs[@]}"; do
  binary=${binaries[$program]}
  out=$profile_dir/callgrind.$program.out
  rm -f "$out" "$out".*
  measure "callgrind-$program" --timeout 180 --settle 2000 --exit-timeout 120 -- \
    valgrind --tool=callgrind --callgrind-out-file="$out" \
    --dump-before='QCoreApplication::exec()' --dump-before='QApplication::~QApplication()' \
    "$binary"
  [[ -s $out.1 ]] || { echo "startup.sh: callgrind made no profile at $out.1" >&2; exit 1; }
  # Each part file counts what ran since the previous cut, and names the
  # function whose entry ended it. Prints: to the event loop, to teardown,
  # the whole run.
  counts[$program]=$(awk '
      /^part:/ { part = $2 }
      /^desc: Trigger:/ { trigger[part] = $0 }
      /^(summary|totals):/ && !(part in cost) { cost[part] = $2 }
      END {
        for (p = 1; p in cost; p++) {
          total += cost[p]
          if (!loop && trigger[p] ~ /exec\(\)/) loop = total
          if (!live && trigger[p] ~ /~QApplication/) live = total
        }
        print loop + 0, live + 0, total
      }' "$out" "$out".*)
done
millions() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
read -r d_loop d_live d_total <<<"${counts[dorvelik]}"
read -r b_loop b_live b_total <<<"${counts[bare]}"
read -r t_loop t_live t_total <<<"${counts[text]}"
instruction_row() {
  table_line "$1" "$(millions "$2")" "$(millions "$3")" "$(millions "$4")" \
    "$(ratio "$2" "$3")" "$(ratio "$2" "$4")"
}
echo "instructions (callgrind, one run each):"
instruction_row "  to the event loop" "$d_loop" "$b_loop" "$t_loop"
instruction_row "  to teardown" "$d_live" "$b_live" "$t_live"
instruction_row "  whole run" "$d_total" "$b_total" "$t_total"
if [[ -n $keep_dir ]]; then
  echo "(profiles in $keep_dir; part .1 ends at the event loop: callgrind_annotate --inclusive=yes FILE)"
fi
exit 0
