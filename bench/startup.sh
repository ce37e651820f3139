#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process start-up of dorvelik against two floors: a bare Qt window (a
# QApplication and one empty maximised QWidget) and a text window (the same
# with one embedded face loaded as dorvelik loads its faces, and one line of
# text in it: what any window with text pays for its fonts). All three are
# measured in the same run on one private headless desktop, so that the
# machine's load and speed cancel out in the ratios: on X11 Xvfb with
# openbox, or with --wayland natively (Qt's wayland plugin) on sway. Builds
# nothing: give it the binaries of an optimised build.
#
# Usage: bench/startup.sh [--wayland [--scale S]...] [-n RUNS] [--no-callgrind]
#            [--keep DIR] [DORVELIK [BARE_WINDOW [FIRST_PAINT_TIMER [TEXT_WINDOW]]]]
#   --wayland       on sway's headless backend (run as nobody when started
#                   as root) instead of X11
#   --scale S       with --wayland, a set of runs at output scale S; given
#                   again, one set a scale, each on a sway of its own
#                   (default 1)
#   -n RUNS         runs of each program (default 20), rotating which one
#                   goes first so that a drift in the machine's load hits all
#   --no-callgrind  skip the instruction counts
#   --keep DIR      keep the callgrind profiles in DIR for callgrind_annotate
# The binaries default to those in $BENCH_BUILD_DIR (default: build/ in the
# repository): app/dorvelik, bench/bench_bare_window, bench/bench_first_paint,
# bench/bench_text_window.
#
# For each program: time from its start to its window and its first frame,
# as median and interquartile range; the processor time and the peak
# resident memory (VmHWM) it has used once the window has settled; with
# valgrind present, the instructions executed up to the event loop
# (QCoreApplication::exec), to the start of teardown and over the whole run,
# ended by SIGTERM once the window has settled. Each figure comes with the
# ratios dorvelik / bare and dorvelik / text.
# On X11 the window is the one mapped, its first frame the first paint into
# it (the X server's DAMAGE report), from just before the program's start.
# On Wayland the program runs with libwayland's protocol log on
# (WAYLAND_DEBUG=client), and the times are those of its requests there,
# from a stamp of the same clock just before exec: the first commit of its
# toplevel surface (it asks for its window), the first buffer committed to
# it, and the first after it acknowledged a configure with a size: the frame
# for its tile, which sway waits for (up to 200 ms) before it shows the
# window there at its next refresh. The
# log costs each program a little per message; the number of messages, and
# the processor time and memory of as many runs without the log (settled
# when the program has not woken up for a while), show how much.
# The callgrind runs take 15-30 s; the timed runs about 1 s a pair.
set -euo pipefail

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(dirname "$bench_dir")
# shellcheck source=scripts/lib/headless-desktop.sh
source "$repo_dir/scripts/lib/headless-desktop.sh"
# shellcheck source=scripts/lib/headless-sway.sh
source "$repo_dir/scripts/lib/headless-sway.sh"

runs=20
callgrind=1
keep_dir=""
wayland=0
scales=()
while (($#)); do
  case $1 in
    --wayland) wayland=1; shift ;;
    --scale) scales+=("${2:?--scale needs a number}"); shift 2 ;;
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
for scale in "${scales[@]}"; do
  [[ $scale =~ ^[1-9][0-9]*(\.[0-9]+)?$ ]] || { echo "startup.sh: --scale wants a number, not $scale" >&2; exit 2; }
done
((wayland || ${#scales[@]} == 0)) || { echo "startup.sh: --scale is for --wayland" >&2; exit 2; }
((${#scales[@]})) || scales=(1)

build_dir=${BENCH_BUILD_DIR:-$repo_dir/build}
dorvelik=${1:-$build_dir/app/dorvelik}
bare=${2:-$build_dir/bench/bench_bare_window}
timer=${3:-$build_dir/bench/bench_first_paint}
text=${4:-$build_dir/bench/bench_text_window}
for binary in "$dorvelik" "$bare" "$timer" "$text"; do
  [[ -x $binary ]] || { echo "startup.sh: no program at $binary (build it first)" >&2; exit 2; }
done
if ((wayland)) && ! command -v sway >/dev/null; then
  echo "startup.sh: sway is not installed (scripts/setup installs it); skipped" >&2
  exit 77
fi

# work: results and the programs' own runtime directory; sway_dir: sway's
# runtime directory, which nobody must reach when sway runs as nobody.
work="" sway_dir=""
# shellcheck disable=SC2317 # called by the trap
stop_all() {
  if [[ -n $HS_PID ]]; then hd_end_process "$HS_PID"; HS_PID=""; fi
  hd_stop
  [[ -z $sway_dir ]] || rm -rf "$sway_dir"
  [[ -z $work || ! -d $work ]] || rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The environment a program runs in: the desktop, no session bus (so no
# assistive technology listens), nothing inherited that would send the
# program elsewhere; set by start_desktop.
run_env=()
desktop=""

# start_desktop SCALE: the X desktop, or sway with its output at SCALE.
start_desktop() {
  if ((!wayland)); then
    hd_start || { echo "startup.sh: the headless desktop did not start" >&2; exit 1; }
    work=$HD_DIR
    run_env=(env -u QT_DEBUG_PLUGINS QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$HD_DIR/runtime"
      DBUS_SESSION_BUS_ADDRESS="unix:path=$HD_DIR/no-session-bus")
    desktop="Xvfb ${HD_SCREEN} with openbox"
    return
  fi
  [[ -n $work ]] || { work=$(mktemp -d "${TMPDIR:-/tmp}/wayland-startup.XXXXXX") && mkdir -m 700 "$work/runtime"; }
  sway_dir=$(mktemp -d "${TMPDIR:-/tmp}/wayland-startup-sway.XXXXXX")
  # No bar, no XWayland: nothing else draws or starts.
  printf '%s\n' "output HEADLESS-1 resolution 1920x1080 scale $1" "xwayland disable" \
    >"$sway_dir/sway.conf"
  export XDG_RUNTIME_DIR=$sway_dir
  hs_start "$sway_dir/sway.conf" "$work/sway.log" "$HD_START_TIMEOUT" ||
    { cat "$work/sway.log" >&2; exit 1; }
  hd_wait_until "$HD_START_TIMEOUT" "$HS_PID" output_at_scale "$1" ||
    { echo "startup.sh: sway did not set up HEADLESS-1 at scale $1" >&2; cat "$work/sway.log" >&2; exit 1; }
  run_env=(env -u QT_DEBUG_PLUGINS -u WAYLAND_DEBUG -u DISPLAY QT_QPA_PLATFORM=wayland
    WAYLAND_DISPLAY="$HS_WAYLAND_SOCKET" XDG_RUNTIME_DIR="$work/runtime"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus")
  desktop="sway $(sway --version | awk '{ print $NF }') headless, 1920x1080 at scale $1"
}

stop_desktop() {
  if ((wayland)); then
    hd_end_process "$HS_PID"
    HS_PID=""
    rm -rf "$sway_dir"
    sway_dir=""
  else
    hd_stop
    work=""
  fi
}

# The headless output is there at the scale the configuration gives.
# shellcheck disable=SC2317 # called by hd_wait_until
output_at_scale() {
  timeout 5 swaymsg -t get_outputs -r | /usr/bin/python3 -c '
import json, sys
sys.exit(0 if any(o["name"] == "HEADLESS-1" and o["active"] and o["scale"] == float(sys.argv[1])
                  for o in json.load(sys.stdin)) else 1)' "$1"
}

dump_logs() {
  if ((wayland)); then
    echo "--- sway.log (last 20 lines)" >&2
    tail -n 20 "$work/sway.log" >&2
  else
    hd_dump_logs
  fi
}

# measure NAME TIMER_OPTIONS... -- COMMAND...: one run through the timer;
# its key=value report goes to $work/NAME.result. Fails on a program that
# showed no window or did not end cleanly on SIGTERM.
measure() {
  local name=$1 result
  shift
  result=$work/$name.result
  if ! "${run_env[@]}" "$timer" --output "$work/$name.out" "$@" >"$result"; then
    echo "startup.sh: the run of $name failed; its output:" >&2
    tail -n 40 "$work/$name.out" >&2 || true
    dump_logs
    exit 1
  fi
  if [[ $(field exit_code "$result") != 0 ]]; then
    echo "startup.sh: $name did not end with 0 on SIGTERM: $(field exit_code "$result")" >&2
    tail -n 40 "$work/$name.out" >&2 || true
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

# Each kind of run: a program, and how the timer watches it. On Wayland each
# program runs a second time without the protocol log.
declare -A binaries=([dorvelik]=$dorvelik [bare]=$bare [text]=$text)
programs=(dorvelik bare text)
declare -A watch_of=()
kinds=()
for program in "${programs[@]}"; do
  if ((wayland)); then
    kinds+=("$program" "$program-nolog")
    watch_of[$program]=wayland watch_of[$program-nolog]=idle
  else
    kinds+=("$program")
    watch_of[$program]=x11
  fi
done

# record KIND NAME: every figure of the run's report, to samples[KIND.KEY].
declare -A samples=()
record() {
  local key value
  while IFS='=' read -r key value; do
    samples[$1.$key]+="$value "
  done <"$work/$2.result"
}

# table_line TITLE DORVELIK BARE TEXT /BARE /TEXT: one line of the table.
table_line() { printf '%-22s %-24s %-24s %-24s %-7s %s\n' "$@"; }
# spread KIND KEY SCALE: "median q1 q3" of a figure over the runs.
spread() {
  tr ' ' '\n' <<<"${samples[$1.$2]}" | grep . | awk -v s="$3" '{ print $1 / s }' | quartiles
}
# row TITLE KEY SCALE [SUFFIX]: the figure KEY of each program's runs of
# kind PROGRAM SUFFIX.
row() {
  local title=$1 key=$2 scale=$3 suffix=${4:-} d_med d_q1 d_q3 b_med b_q1 b_q3 t_med t_q1 t_q3
  read -r d_med d_q1 d_q3 < <(spread "dorvelik$suffix" "$key" "$scale")
  read -r b_med b_q1 b_q3 < <(spread "bare$suffix" "$key" "$scale")
  read -r t_med t_q1 t_q3 < <(spread "text$suffix" "$key" "$scale")
  table_line "$title" "$d_med ($d_q1-$d_q3)" "$b_med ($b_q1-$b_q3)" \
    "$t_med ($t_q1-$t_q3)" "$(ratio "$d_med" "$b_med")" "$(ratio "$d_med" "$t_med")"
}

# timed_runs: one unmeasured run of each kind first, so that all find their
# libraries and fonts in the page cache; then RUNS rounds, rotating.
timed_runs() {
  local kind i j
  samples=()
  for kind in "${kinds[@]}"; do
    measure "warm-$kind" --watch "${watch_of[$kind]}" -- "${binaries[${kind%-nolog}]}"
  done
  for ((i = 1; i <= runs; i++)); do
    for ((j = 0; j < ${#kinds[@]}; j++)); do
      kind=${kinds[(i + j) % ${#kinds[@]}]}
      measure "$kind.$i" --watch "${watch_of[$kind]}" -- "${binaries[${kind%-nolog}]}"
      record "$kind" "$kind.$i"
    done
  done
}

print_table() {
  echo "$runs runs each, rotating; $desktop;"
  echo "load average $load_before before, $load_after after"
  table_line "" "dorvelik" "bare window" "text window" "/bare" "/text"
  echo "(medians, interquartile range in brackets)"
  if ((wayland)); then
    row "window asked for, ms" window_ms 1
    row "first frame, ms" frame_ms 1
    row "frame for its tile, ms" sized_ms 1
    row "processor time, ms" cpu_ms 1
    row "peak RSS, MiB" vmhwm_kb 1024
    row "protocol messages" messages 1
    echo "without the protocol log:"
    row "  processor time, ms" cpu_ms 1 -nolog
    row "  peak RSS, MiB" vmhwm_kb 1024 -nolog
  else
    row "window mapped, ms" mapped_ms 1
    row "first paint, ms" painted_ms 1
    row "processor time, ms" cpu_ms 1
    row "peak RSS, MiB" vmhwm_kb 1024
  fi
}

# Instruction counts: one run each under callgrind, which is deterministic
# enough for that (what the event loop does varies a little with timing).
# The profile is cut where the program enters its event loop and where it
# starts tearing the application object down. The teardown is shown apart:
# Qt's font database, when nothing has used it, first sets fontconfig up in
# its destructor only to free it, which would charge the bare window at its
# end for the fonts it never used. On Wayland the counts include the
# protocol log's.
instruction_counts() {
  local profile_dir=${keep_dir:-$work/callgrind} program binary out
  local d_loop d_live d_total b_loop b_live b_total t_loop t_live t_total
  mkdir -p "$profile_dir"
  declare -A counts=()
  for program in "${programs[@]}"; do
    binary=${binaries[$program]}
    out=$profile_dir/callgrind.$program.out
    rm -f "$out" "$out".*
    measure "callgrind-$program" --watch "${watch_of[$program]}" --timeout 180 --settle 2000 \
      --exit-timeout 120 -- valgrind --tool=callgrind --callgrind-out-file="$out" \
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
  read -r d_loop d_live d_total <<<"${counts[dorvelik]}"
  read -r b_loop b_live b_total <<<"${counts[bare]}"
  read -r t_loop t_live t_total <<<"${counts[text]}"
  echo "instructions (callgrind, one run each):"
  instruction_row "  to the event loop" "$d_loop" "$b_loop" "$t_loop"
  instruction_row "  to teardown" "$d_live" "$b_live" "$t_live"
  instruction_row "  whole run" "$d_total" "$b_total" "$t_total"
  if [[ -n $keep_dir ]]; then
    echo "(profiles in $keep_dir; part .1 ends at the event loop: callgrind_annotate --inclusive=yes FILE)"
  fi
}
millions() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
instruction_row() {
  table_line "$1" "$(millions "$2")" "$(millions "$3")" "$(millions "$4")" \
    "$(ratio "$2" "$3")" "$(ratio "$2" "$4")"
}

echo "Start-up, dorvelik against a bare Qt window and a window with one line of text:"
first=1
for scale in "${scales[@]}"; do
  start_desktop "$scale"
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  timed_runs
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
  print_table
  if ((first && callgrind)); then
    if command -v valgrind >/dev/null; then
      instruction_counts
    else
      echo "(no valgrind: instruction counts left out)"
    fi
  fi
  first=0
  stop_desktop
done
exit 0
