#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill window as a screen reader reads it over AT-SPI, in reading
# order: the title, the task as one text, the answer box and the instruction
# list by their names, the buttons by their captions, each count with its
# caption; then "Результат" and "Начать" pressed through AT-SPI, and the
# labels read again.
# Run it under with_atspi.sh.
# Usage: drill_window_tree_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
app=$(basename "$program")
err=$(mktemp)
pid=""
cleanup() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -f "$err"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $err ]]; then echo "--- stderr of the program" >&2; cat "$err" >&2; fi
  exit 1
}

tree_tool() { /usr/bin/python3 "$here/dump_tree.py" --app "$app" "$@"; }

"$program" 2>"$err" &
pid=$!
tree=$(tree_tool) || fail "could not read the accessible tree"
echo "$tree"

# expect PATH ROLE NAME: the node at PATH has that role and name.
expect() {
  local line
  line=$(awk -F'\t' -v path="$1" '$1 "" == path ""' <<<"$tree")  # as strings: 0 is not 0.0
  [[ -n $line ]] || fail "no node at $1"
  local role name
  role=$(cut -f2 <<<"$line")
  name=$(cut -f3 <<<"$line")
  [[ $role == "$2" && $name == "'$3'" ]] ||
    fail "node $1 is $role $name, expected $2 '$3'"
}

# In reading order: the pictures and the pieces of the task stay out, the
# task reads as one text with the multiplication sign, each count goes with
# its caption, and nothing is named by its control name.
expect 0 frame "Дорвелик"
expect 0.0.0 label "Дорвелик"
expect 0.0.1 label "0 × 0 ="
expect 0.0.2 text "Ответ"
expect 0.0.3 "push button" "Оk!"
expect 0.0.4 label "Всего заданий:"
expect 0.0.5 list "Инструкция"
expect 0.0.5.3 "list item" '3). Подтвердите ответ нажатием кнопки "Оk!"'
expect 0.0.6 label "Правильных ответов:"
expect 0.0.7 "push button" "Начать"
expect 0.0.8 label "Ваша оценка:"
expect 0.0.9 "push button" "Результат"
expect 0.0.10 label "Авторы: команда проекта «Дорвелик»"
expect 0.0.11 "push button" "Выход"
expect 0.0.12 label "Общеобразовательная школа, 2026 год"
[[ $(awk -F'\t' '$1 ~ /^0\.0\.[0-9]+$/' <<<"$tree" | wc -l) -eq 13 ]] ||
  fail "the surface does not list the 13 controls a reader meets"

# name PATH: the node's name as read now.
name() { tree_tool --name "$1" || fail "could not read the name of $1"; }

# Right after start-up "Результат" shows 0 tasks, 0 right and the grade 0.
tree_tool --press 0.0.9 || fail "could not press Результат"
for expected in "0.0.4 Всего заданий: 0" "0.0.6 Правильных ответов: 0" "0.0.8 Ваша оценка: 0"; do
  path=${expected%% *}
  [[ $(name "$path") == "${expected#* }" ]] ||
    fail "after Результат, $path reads '$(name "$path")', not '${expected#* }'"
done

# "Начать" puts up a pair of factors from 0 to 10 and empties the results;
# the answer box's description is the task.
tree_tool --press 0.0.7 || fail "could not press Начать"
task=$(name 0.0.1)
[[ $task =~ ^([0-9]|10)\ ×\ ([0-9]|10)\ =$ ]] || fail "after Начать, the task reads '$task'"
for expected in "0.0.4 Всего заданий:" "0.0.6 Правильных ответов:" "0.0.8 Ваша оценка:"; do
  path=${expected%% *}
  [[ $(name "$path") == "${expected#* }" ]] ||
    fail "after Начать, $path reads '$(name "$path")', not '${expected#* }'"
done
echo "PASS: the task $task"
