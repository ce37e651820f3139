# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Bounded waits on processes and what /proc tells about their activity.
# The processes waited for must be children of the calling shell, so that
# their exit status can be collected with `wait`.

# Milliseconds since the epoch; EPOCHREALTIME uses the locale's decimal mark.
_hd_now_ms() {
  local micro=${EPOCHREALTIME//[.,]/}
  echo $((micro / 1000))
}

# "2.5" -> 2500: timeouts may be given in fractions of a second.
_hd_ms() {
  local whole=${1%%.*} fraction=""
  [[ $1 == *.* ]] && fraction=${1#*.}
  fraction=${fraction}000
  echo $((10#${whole:-0} * 1000 + 10#${fraction:0:3}))
}

# True while the process exists and is not a zombie.
hd_alive() {
  local pid=$1 stat
  kill -0 "$pid" 2>/dev/null || return 1
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
  # The state follows the command name, which may itself hold ")".
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# Waits up to TIMEOUT seconds for PID to end. On success HD_EXIT_STATUS is its
# exit code (128 + signal number if a signal ended it); on timeout the
# function fails and the process is left running.
hd_wait_for_exit() {
  local pid=$1 timeout=$2 deadline
  deadline=$(($(_hd_now_ms) + $(_hd_ms "$timeout")))
  while hd_alive "$pid"; do
    if (($(_hd_now_ms) >= deadline)); then
      echo "headless-desktop: process $pid still runs after ${timeout}s" >&2
      return 1
    fi
    sleep 0.05
  done
  HD_EXIT_STATUS=0
  wait "$pid" 2>/dev/null || HD_EXIT_STATUS=$?
}

# hd_wait_until TIMEOUT PIDS COMMAND...: runs COMMAND every 0.1 s, its
# stderr discarded, until it succeeds. Fails with 1 once TIMEOUT seconds have
# passed, and with 2 as soon as one of PIDS (separated by blanks) has ended.
hd_wait_until() {
  local timeout=$1 pids=$2 deadline pid
  shift 2
  deadline=$(($(_hd_now_ms) + $(_hd_ms "$timeout")))
  until "$@" 2>/dev/null; do
    for pid in $pids; do
      hd_alive "$pid" || return 2
    done
    (($(_hd_now_ms) < deadline)) || return 1
    sleep 0.1
  done
}

# Ends PID: SIGTERM, then SIGKILL if it is still there after a few seconds.
hd_end_process() {
  # A local HD_EXIT_STATUS keeps the caller's as it was.
  # shellcheck disable=SC2034
  local pid=$1 HD_EXIT_STATUS
  if hd_alive "$pid"; then
    kill -TERM "$pid" 2>/dev/null || true
    if ! hd_wait_for_exit "$pid" 5 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  wait "$pid" 2>/dev/null || true
}

# Processor time the whole process has used so far, in clock ticks
# (user + system, fields 14 and 15 of /proc/PID/stat).
hd_cpu_ticks() {
  local stat fields
  stat=$(<"/proc/$1/stat")
  # Field 3 (the state) is the first one after the command name.
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# How often the threads of the process have gone to sleep and been woken up
# again so far. A program blocked in its event loop adds nothing; a timer or
# a polling loop adds one for every round.
# Read by the shell itself: a program with many threads is polled often.
hd_wakeups() {
  local total=0 status key value
  for status in /proc/"$1"/task/*/status; do
    # A thread may end between the listing and the reading.
    { while read -r key value _; do
      if [[ $key == voluntary_ctxt_switches: ]]; then
        total=$((total + value))
        break
      fi
    done; } 2>/dev/null <"$status" || true
  done
  echo "$total"
}

# Waits until PID has not woken up for QUIET seconds, at most TIMEOUT seconds:
# start-up work such as the first paint is over then.
hd_wait_until_idle() {
  local pid=$1 quiet_ms deadline since before now after
  quiet_ms=$(_hd_ms "$2")
  deadline=$(($(_hd_now_ms) + $(_hd_ms "$3")))
  before=$(hd_wakeups "$pid")
  since=$(_hd_now_ms)
  while hd_alive "$pid"; do
    sleep 0.1
    now=$(_hd_now_ms)
    after=$(hd_wakeups "$pid")
    if ((after != before)); then
      before=$after
      since=$now
    elif ((now - since >= quiet_ms)); then
      return 0
    fi
    if ((now >= deadline)); then
      echo "headless-desktop: process $pid kept waking up for ${3}s" >&2
      return 1
    fi
  done
  echo "headless-desktop: process $pid ended while waiting for it to become idle" >&2
  return 1
}
