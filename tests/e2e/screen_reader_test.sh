#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill as a blind pupil does it, by keyboard alone, with the real Orca
# screen reader running in Russian: what Orca speaks at each step is held
# against what the window shows a screen reader at that step over AT-SPI.
#
#  - Space on "Начать", which has the focus at the start: the task is
#    announced without moving the focus ("Задание: 4 × 3 =").
#  - Tab to the answer box: Orca says "Ответ" and the task, and again on
#    "where am I" (KP_Enter on Orca's desktop layout).
#  - The product typed, Tab to "Оk!", Space: the next task is announced;
#    Shift+Tab back, where the box describes the new task; a wrong answer.
#  - Tab to "Результат", Space: one sentence with the task count, the right
#    answers and the grade that the value labels show.
#  - A new series, "abc" through "Оk!": the error box's text and what it
#    tells a pupil who cannot see it; Escape closes it and the focus is back
#    on "Оk!"; Tab, Tab and Space on "Выход" end the program with exit code 0.
#
# No internal name of a control (Edit1, ListBox1, ...) is ever spoken. Nodes
# are found by role and name, not by their place in the tree. A fault in
# what is spoken or named is noted and the drill goes on, so that one run
# tells every fault; a step that cannot be done by keyboard ends the test.
# On failure the whole transcript is printed, each step's speech under it,
# with the accessible tree at the end of each step that had a fault.
#
# Usage: screen_reader_test.sh DORVELIK
# Exits 77 (skipped) when no AT-SPI bus can be had.
ATSPI_SCREEN_READER=1
# shellcheck source=tests/e2e/atspi_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/atspi_session.sh" "$@"
# shellcheck source=tests/e2e/screen_reader.sh
source "$e2e_dir/screen_reader.sh"
trap 'orca_stop; cleanup' EXIT

program=$1
app=$(basename "$program")
# A Russian desktop, for Orca's words and for the program.
export LANG=ru_RU.UTF-8
unset LC_ALL LANGUAGE

# How long the error box may take to come and go; how long a node that the
# window should have by now may take to be found, and, once it was missing,
# how long it is looked for again.
BOX_TIMEOUT=15
LOOKUP_TIMEOUT=3
MISSING_TIMEOUT=0.5
missing_nodes=$work/missing-nodes
: >"$missing_nodes"

# The caption of the confirming button starts with a Cyrillic О and goes on
# with a Latin k.
ok_caption=$'\u041ek!'
main="[Дорвелик]"
start_button="$main//push button=Начать"
answer_box="$main//text"
ok_button="$main//push button=$ok_caption"
result_button="$main//push button=Результат"
exit_button="$main//push button=Выход"
task_label="$main//label~[0-9]+ × [0-9]+ ="
# The error box is captioned with the application's title, here its name.
box="[$app]"
box_text="'abc' is not a valid integer value."
box_description="Ответ не является целым числом. Задание засчитано."

fail() {
  echo "FAIL in step $step_name: $*" >&2
  report_program
  orca_stop
  orca_report
  exit 1
}

press() { timeout 10 xdotool key "$@" || fail "xdotool could not press $*"; }

# focus_on NODE LABEL: waits until the keyboard focus is on NODE.
focus_on() { expect "the focus did not go to $2" "$1:focused=true"; }
# focus_stays NODE LABEL: an announcement left the focus where it was.
focus_stays() { expect "the focus left $2" "$1:focused=true"; }

# look_up NODE:FIELD: the field; fails with a problem noted when the window
# has no such node.
look_up() {
  local value wait=$LOOKUP_TIMEOUT
  grep -qxF -- "$1" "$missing_nodes" && wait=$MISSING_TIMEOUT
  value=$(ATSPI_TIMEOUT=$wait probe read "$1" 2>&1) || {
    echo "$1" >>"$missing_nodes"
    problem "no ${1#"$main"} over AT-SPI: $value"
    return 1
  }
  printf '%s\n' "$value"
}

# look_for NODE:FIELD VALUE: notes a problem unless the field is VALUE.
look_for() {
  local value
  value=$(look_up "$1") || return 0
  [[ $value == "$2" ]] || problem "${1#"$main"} is '$value', expected '$2'"
}

# The task on show, as its label names it ("4 × 3 ="), and the answer that
# is right for it; 0 when there is no such label, which is noted.
read_task() {
  task=$(look_up "$task_label:name") || true
  if [[ $task =~ ^([0-9]+)\ ×\ ([0-9]+)\ =$ ]]; then
    product=$((BASH_REMATCH[1] * BASH_REMATCH[2]))
  else
    product=0
  fi
  echo "task: '$task'"
}

# type_answer TEXT: types into the focused answer box; returns once it
# holds TEXT.
type_answer() {
  timeout 10 xdotool type --delay 50 "$1" || fail "xdotool could not type '$1'"
  expect "the typed '$1' did not arrive in the answer box" "$answer_box:text=$1"
}

# value_of LABEL_PREFIX: the number a value label shows after its caption
# ("Всего заданий: 2" -> 2); empty, with a problem noted, when none does.
value_of() {
  local name
  name=$(look_up "$main//label~$1: [0-9]+:name") || return 0
  if [[ $name =~ ^$1:\ ([0-9]+)$ ]]; then echo "${BASH_REMATCH[1]}"; fi
}

error_boxes() { xdotool search --onlyvisible --name "^${app}\$" 2>/dev/null || true; }

orca_step "1: Orca starts, then the program, with the focus on Начать"
orca_start
launch_program
focus_on "$start_button" "Начать"
orca_hears "Начать"
# A task is announced only once there is one.
expect "the answer box is enabled before a series" "$answer_box:enabled=false"

orca_step "2: Space on Начать announces the task"
press space
expect "Начать did not start a series" "$answer_box:enabled=true" "$ok_button:enabled=true"
read_task
orca_hears "Задание: $task"
focus_stays "$start_button" "Начать"
first_product=$product

orca_step "3: Tab to the answer box, which is named Ответ and tells the task"
press Tab
focus_on "$answer_box" "the answer box"
look_for "$answer_box:name" "Ответ"
look_for "$answer_box:description" "Задание: $task"
orca_hears "Ответ" "Задание: $task"

orca_step "4: where am I (KP_Enter) in the answer box"
press KP_Enter
orca_hears "Ответ" "Задание: $task"

orca_step "5: the product $first_product typed"
type_answer "$first_product"
orca_listen

orca_step "6: Tab to $ok_caption"
press Tab
focus_on "$ok_button" "$ok_caption"
orca_hears "$ok_caption"

orca_step "7: Space on $ok_caption takes the answer and announces the next task"
press space
expect "$ok_caption did not take the answer" "$answer_box:text="
read_task
orca_hears "Задание: $task"
focus_stays "$ok_button" "$ok_caption"
wrong=$((product + 1))

orca_step "8: Shift+Tab back to the answer box, which tells the new task"
press shift+Tab
focus_on "$answer_box" "the answer box"
look_for "$answer_box:description" "Задание: $task"
orca_hears "Задание: $task"

orca_step "9: a wrong answer $wrong, Tab and Space on $ok_caption: the next task"
type_answer "$wrong"
press Tab
focus_on "$ok_button" "$ok_caption"
press space
expect "$ok_caption did not take the answer" "$answer_box:text="
read_task
orca_hears "Задание: $task"
focus_stays "$ok_button" "$ok_caption"

orca_step "10: Tab to Результат"
press Tab
focus_on "$result_button" "Результат"
orca_hears "Результат"

orca_step "11: Space on Результат announces the counts and the grade"
press space
expect "Результат did not end the series" "$answer_box:enabled=false"
tasks=$(value_of "Всего заданий")
right=$(value_of "Правильных ответов")
grade=$(value_of "Ваша оценка")
echo "result: ${tasks:-?} tasks, ${right:-?} right, grade ${grade:-?}"
[[ -z $tasks || $tasks == 2 ]] || problem "the task count shows $tasks after two answers"
[[ -z $right || $right == 1 ]] || problem "the right count shows $right after one right answer"
[[ -z $grade || $grade =~ ^[2-5]$ ]] || problem "the grade shows $grade, not one of 2 to 5"
# Where a label could not be read, what the drill makes of the counts; the
# grade is left open then.
orca_hears "Всего заданий: ${tasks:-2}. Правильных ответов: ${right:-1}. Ваша оценка: ${grade:+$grade.}"
focus_stays "$result_button" "Результат"

orca_step "12: Shift+Tab to Начать, past the disabled controls"
press shift+Tab
focus_on "$start_button" "Начать"
orca_hears "Начать"

orca_step "13: Space on Начать starts a new series and announces its task"
press space
expect "Начать did not start a new series" "$answer_box:enabled=true" "$answer_box:text="
read_task
orca_hears "Задание: $task"
focus_stays "$start_button" "Начать"

orca_step "14: Tab to the answer box, abc typed"
press Tab
focus_on "$answer_box" "the answer box"
type_answer abc
orca_listen

orca_step "15: Tab and Space on $ok_caption bring up the error box"
press Tab
focus_on "$ok_button" "$ok_caption"
press space
find_box() { [[ -n $(error_boxes) ]]; }
wait_until "$BOX_TIMEOUT" find_box || fail "no error box appeared within ${BOX_TIMEOUT}s"
box_shown=$(ATSPI_TIMEOUT=$LOOKUP_TIMEOUT probe texts "$app" 2>&1) || problem "could not read the error box: $box_shown"
[[ $'\n'$box_shown$'\n' == *$'\nlabel\t'"$box_text"$'\n'* ]] ||
  problem "the error box does not show '$box_text' as a label: ${box_shown//$'\n'/ | }"
look_for "$box:description" "$box_description"
orca_hears "$box_text" "$box_description"

orca_step "16: Escape closes the box, the focus is back on $ok_caption"
press Escape
box_gone() { [[ -z $(error_boxes) ]]; }
wait_until "$BOX_TIMEOUT" box_gone || fail "the error box was still there ${BOX_TIMEOUT}s after Escape"
focus_on "$ok_button" "$ok_caption"
orca_hears "$ok_caption"

orca_step "17: Tab past Результат to Выход"
press Tab
focus_on "$result_button" "Результат"
press Tab
focus_on "$exit_button" "Выход"
orca_hears "Выход"

orca_step "18: Space on Выход ends the program"
press space
hd_wait_for_exit "$app_pid" "$EXIT_TIMEOUT" || fail "the program still runs ${EXIT_TIMEOUT}s after Выход"
status=$HD_EXIT_STATUS
app_pid=""
((status == 0)) || fail "the program ended with exit code $status"
orca_listen

orca_stop
orca_verdict
step "done: Orca said what the window showed at every step"
