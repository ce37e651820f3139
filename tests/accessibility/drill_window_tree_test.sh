#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The drill window as a screen reader reads it over AT-SPI: the exercise's
# painted labels with their texts, the pictures, the buttons by their
# captions, the answer box and the instruction list; then "Результат" and
# "Начать" pressed through AT-SPI, and the labels read again.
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

expect 0 frame "Дорвелик"
expect 0.0.0 image ""
expect 0.0.1 label "="
expect 0.0.2 label "0"
expect 0.0.3 label "x"
expect 0.0.4 label "0"
expect 0.0.5 image ""
expect 0.0.9 label ""
expect 0.0.14 label "  <<Дорвелик>>  "
expect 0.0.15 "push button" "Начать"
expect 0.0.16 text "Edit1"
expect 0.0.17 "push button" "Оk!"
expect 0.0.18 "push button" "Результат"
expect 0.0.19 "push button" "Выход"
expect 0.0.20 list "ListBox1"
expect 0.0.20.3 "list item" '3). Подтвердите ответ нажатием кнопки "Оk!"'
[[ $(awk -F'\t' '$1 ~ /^0\.0\.[0-9]+$/' <<<"$tree" | wc -l) -eq 21 ]] ||
  fail "the surface does not list the 21 controls"

# name PATH: the node's name as read now.
name() { tree_tool --name "$1" || fail "could not read the name of $1"; }

# Right after start-up "Результат" shows 0 tasks, 0 right and the grade 0.
tree_tool --press 0.0.18 || fail "could not press Результат"
for path in 0.0.9 0.0.11 0.0.13; do
  [[ $(name "$path") == 0 ]] || fail "after Результат, $path reads '$(name "$path")', not 0"
done

# "Начать" puts up a pair of factors from 0 to 10 and empties the results.
tree_tool --press 0.0.15 || fail "could not press Начать"
for path in 0.0.4 0.0.2; do
  [[ $(name "$path") =~ ^([0-9]|10)$ ]] || fail "after Начать, factor $path reads '$(name "$path")'"
done
for path in 0.0.9 0.0.11 0.0.13; do
  [[ -z $(name "$path") ]] || fail "after Начать, $path still reads '$(name "$path")'"
done
echo "PASS: factors $(name 0.0.4) x $(name 0.0.2)"
