# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The settings here are for the tests that source this file, and the file
# uses those of atspi_session.sh (work, e2e_dir, step_name).
# shellcheck disable=SC2034,SC2154
# The real Orca screen reader on the desktop of an AT-SPI test, in Russian,
# with speech that goes nowhere. Set ATSPI_SCREEN_READER=1 and source
# atspi_session.sh first, then this file:
#
#   orca_start                 # Orca is up and has greeted the user
#   orca_step "2: Начать"      # a step begins: a mark for the transcript
#   xdotool key space
#   orca_hears "Задание: 4 × 3 ="    # to be checked once Orca has ended
#   orca_listen                # or: Orca has said what it had to say
#   orca_stop; orca_verdict    # the checks against what Orca spoke
#
# Both wait for Orca and keep the accessible tree at the end of the step,
# for the report.
#
# What Orca spoke is taken from the SPEECH OUTPUT lines of its debug log,
# each given to the step in which it was stamped: the marks are stamped by
# the same clock. Orca writes a log file in blocks of 8 KiB, and ends
# gracefully only when its main loop happens to wake up after the signal;
# written to a terminal, its log comes line by line, so Orca writes it to
# one that script(1) makes, and the log can be read while Orca runs and
# needs no orderly end. speech-dispatcher, as Orca starts it, has one output
# module, a generic one that writes each text to a file instead of to a
# synthesizer, so that no sound device is needed.
#
# Orca refuses to start beside another Orca of the same user (and with
# --replace ends it): it runs in a process namespace of its own, where it
# sees no other and no other sees it, and takes speech-dispatcher, which it
# starts, down with it when it ends.

# How long Orca may take to start and greet, to begin speaking after a key,
# and the silence after which what it had to say is taken as said; a text
# waited for is given up after a longer silence.
ORCA_TIMEOUT=30
SPEECH_TIMEOUT=5
SPEECH_QUIET=0.8
SPEECH_GIVE_UP=2
ORCA_EXIT_TIMEOUT=10

orca_dir=$work/orca
orca_log=$orca_dir/debug.log
orca_marks=$orca_dir/marks
orca_checks=$orca_dir/checks
orca_speech=$orca_dir/speech-dispatcher.txt
orca_problems=$orca_dir/problems
orca_trees=$orca_dir/trees
orca_pid=""
orca_logged=0
orca_steps=0
mkdir -p "$orca_dir" "$orca_trees"
: >"$orca_log"
: >"$orca_marks"
: >"$orca_checks"
: >"$orca_speech"
: >"$orca_problems"

# The names the window's description gives its controls: a screen reader
# must never speak one of them.
mapfile -t internal_names < <(sed -n 's/^ *object \([A-Za-z0-9_]*\):.*/\1/p' "$e2e_dir/../../window/Unit1.form")

# problem TEXT: a fault found, told at the end with everything else found;
# the drill goes on where it still can. Kept in a file, as it may be found
# in a command substitution's subshell.
problem() {
  printf '%s\t[%s] %s\n' "$orca_steps" "$step_name" "$*" >>"$orca_problems"
  echo "PROBLEM in step $step_name: $*" >&2
}

orca_start() {
  local tool
  for tool in orca speech-dispatcher unshare script; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup installs it)"
  done
  locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8' ||
    fail "there is no ru_RU.UTF-8 locale (scripts/setup makes it)"
  local home=$orca_dir/home
  mkdir -p "$home/.config/speech-dispatcher/modules" "$orca_dir/prefs" "$orca_dir/logs"

  # speech-dispatcher as Orca starts it, on the session's private run-time
  # directory, with one output module: a generic one that writes the text.
  cat >"$home/.config/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$orca_dir/logs"
AudioOutputMethod "libao"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule "transcript"
DefaultLanguage "ru"
EOF
  cat >"$home/.config/speech-dispatcher/modules/transcript.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$orca_speech'"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "ru" "MALE1" "ru"
EOF
  # libao, should anything play a sound after all, plays it to nothing.
  echo "default_driver=null" >"$home/.libao"

  local command
  command=$(printf '%q ' env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" GSETTINGS_BACKEND=memory \
    unshare --pid --fork --mount-proc --kill-child \
    orca -u "$orca_dir/prefs" --debug-file=/dev/tty)
  script --quiet --flush --command "exec $command >$(printf %q "$orca_dir/orca.out") 2>&1" /dev/null \
    </dev/null >"$orca_log" 2>&1 &
  orca_pid=$!
  # The greeting ("Чтение с экрана включено.") says that Orca listens.
  hd_wait_until "$ORCA_TIMEOUT" "$orca_pid" grep -qa "SPEECH OUTPUT: " "$orca_log" || {
    local status=$?
    ((status == 2)) && fail "Orca ended at start-up: $(cat "$orca_dir/orca.out")"
    fail "Orca said nothing within ${ORCA_TIMEOUT}s of its start"
  }
  orca_logged=$(_orca_log_size)
}

# Ends Orca, and speech-dispatcher with it: Orca is the namespace's first
# process, unshare's one child, and the namespace goes with it. Its log is
# written already, so it needs no orderly end. Safe to call more than once.
orca_stop() {
  [[ -n $orca_pid ]] || return 0
  local namespace reader=""
  namespace=$(pgrep -P "$orca_pid" 2>/dev/null | head -n 1) || true
  if [[ -n $namespace ]]; then
    reader=$(pgrep -P "$namespace" 2>/dev/null | head -n 1) || true
  fi
  [[ -n $reader ]] && kill -KILL "$reader" 2>/dev/null
  hd_wait_for_exit "$orca_pid" "$ORCA_EXIT_TIMEOUT" 2>/dev/null || hd_end_process "$orca_pid"
  wait "$orca_pid" 2>/dev/null || true
  orca_pid=""
}

_orca_log_size() { stat -c %s "$orca_log" 2>/dev/null || echo 0; }

# What Orca has spoken since the step began, one utterance a line.
_orca_spoken() {
  tail -c +$((orca_logged + 1)) "$orca_log" | tr -d '\r' | grep -a "SPEECH OUTPUT: " || true
}

# orca_step NAME: a step of the test begins (see step in atspi_session.sh).
orca_step() {
  step "$1"
  orca_steps=$((orca_steps + 1))
  printf '%s\t%s\n' "$(date +%H:%M:%S.%6N)" "$1" >>"$orca_marks"
  orca_logged=$(_orca_log_size)
}

# Waits until Orca has spoken since the step began and has then been quiet
# for SPEECH_QUIET seconds; when it says nothing within SPEECH_TIMEOUT
# seconds, the checks of what it said tell the rest. Then keeps the
# program's accessible tree as it is at the end of the step.
orca_listen() {
  _orca_wait_quiet
  # shellcheck disable=SC2154 # app and app_pid are the test's and atspi_session.sh's
  if [[ -n $app_pid ]] && hd_alive "$app_pid"; then
    timeout 20 /usr/bin/python3 "$e2e_dir/../accessibility/dump_tree.py" --app "$app" --timeout 2 \
      >"$orca_trees/$orca_steps" 2>&1 || true
  fi
}

# Waits until Orca has said something since the step began, at most
# SPEECH_TIMEOUT seconds, and then nothing more for SPEECH_QUIET seconds.
_orca_wait_quiet() {
  local now deadline count last quiet_since
  hd_alive "$orca_pid" || fail "Orca is no longer running"
  now=$(_hd_now_ms)
  deadline=$((now + $(_hd_ms "$SPEECH_TIMEOUT")))
  count=$(_orca_spoken | wc -l)
  while ((count == 0 && now < deadline)); do
    sleep 0.05
    count=$(_orca_spoken | wc -l)
    now=$(_hd_now_ms)
  done
  ((count > 0)) || return 0
  deadline=$((now + 4 * $(_hd_ms "$SPEECH_TIMEOUT")))
  last=$count quiet_since=$now
  while ((now - quiet_since < $(_hd_ms "$SPEECH_QUIET") && now < deadline)); do
    sleep 0.05
    count=$(_orca_spoken | wc -l)
    now=$(_hd_now_ms)
    if ((count != last)); then
      last=$count quiet_since=$now
    fi
  done
}

# orca_hears TEXT...: Orca's speech in this step holds each TEXT, checked
# by orca_verdict once Orca has ended. Waits until Orca has said them all,
# at most SPEECH_TIMEOUT seconds and no longer than SPEECH_GIVE_UP seconds
# of silence, then as orca_listen does.
orca_hears() {
  local text now deadline spoken count last changed missing
  for text; do
    printf '%s\t%s\n' "$step_name" "$text" >>"$orca_checks"
  done
  now=$(_hd_now_ms)
  deadline=$((now + $(_hd_ms "$SPEECH_TIMEOUT")))
  last=0 changed=$now
  while ((now < deadline)); do
    spoken=$(_orca_spoken)
    count=$(wc -l <<<"$spoken")
    if ((count != last)); then
      last=$count changed=$now
    elif [[ -n $spoken ]] && ((now - changed >= $(_hd_ms "$SPEECH_GIVE_UP"))); then
      break
    fi
    missing=0
    for text; do
      [[ $spoken == *"$text"* ]] || missing=1
    done
    ((missing)) || break
    sleep 0.05
    now=$(_hd_now_ms)
  done
  orca_listen
}

# The transcript, each thing spoken under the step it was spoken in.
orca_transcript() {
  /usr/bin/python3 "$e2e_dir/orca_transcript.py" "$@" "$orca_log" "$orca_marks"
}

# After orca_stop: each text that orca_hears waited for against what Orca
# spoke in its step, and no internal name spoken at all. Prints the
# transcript when all is well; fails with every problem found, the
# transcript and the trees otherwise.
orca_verdict() {
  local by_step step text said
  [[ -s $orca_log ]] || fail "Orca left no debug log"
  by_step=$(orca_transcript --by-step) || fail "could not read Orca's debug log"
  while IFS=$'\t' read -r step text; do
    said=$(awk -F'\t' -v step="$step" '$1 == step { print $2 }' <<<"$by_step")
    [[ $said == *"$text"* ]] || {
      step_name=$step
      orca_steps=$(awk -F'\t' -v step="$step" '$2 == step { print NR; exit }' "$orca_marks")
      problem "Orca did not say \"$text\"; it said: ${said//$'\n'/ | }"
    }
  done <"$orca_checks"
  local name
  for name in "${internal_names[@]}"; do
    said=$(cut -f2 <<<"$by_step" | grep -wF -- "$name") || continue
    step_name="all steps"
    orca_steps=0
    problem "Orca spoke the internal name $name: ${said//$'\n'/ | }"
  done
  if [[ ! -s $orca_problems ]]; then
    echo "=== what Orca spoke"
    orca_transcript
    return 0
  fi
  orca_report
  exit 1
}

# For a failing test: the problems found, all that Orca spoke, and the
# accessible tree at the end of each step that had a problem (the same tree
# once).
orca_report() {
  local number tree shown=()
  if [[ -s $orca_problems ]]; then
    echo "=== $(wc -l <"$orca_problems") problems" >&2
    sort -t$'\t' -k1,1n -s "$orca_problems" | cut -f2- | sed 's/^/- /' >&2
  fi
  echo "=== what Orca spoke" >&2
  orca_transcript >&2 || echo "(no readable debug log at $orca_log)" >&2
  while read -r number; do
    tree=$orca_trees/$number
    [[ -s $tree ]] || continue
    echo "=== the accessible tree at the end of step \"$(sed -n "${number}p" "$orca_marks" | cut -f2)\"" >&2
    local earlier same=""
    for earlier in "${shown[@]}"; do
      cmp -s "$tree" "$orca_trees/$earlier" && same=$earlier && break
    done
    if [[ -n $same ]]; then
      echo "(as at the end of step \"$(sed -n "${same}p" "$orca_marks" | cut -f2)\")" >&2
    else
      cat "$tree" >&2
      shown+=("$number")
    fi
  done < <(cut -f1 "$orca_problems" | sort -nu)
}
