# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the installation tests: where the package and the throw-away root
# it was unpacked into lie, and a skip for a machine without a tool.
# The tests take the package folder as their first argument.
set -euo pipefail

PACKAGE_DIR=$1
ROOT=$PACKAGE_DIR/root
# The package folder holds exactly one package; make_package.sh sees to it.
PACKAGE=$(find "$PACKAGE_DIR" -maxdepth 1 -name '*.deb' -print -quit 2>/dev/null || true)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Exit code 77 tells CTest the test was skipped.
require_tool() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null ||
      { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
  done
}

require_package() {
  [[ -n $PACKAGE && -d $ROOT ]] || fail "no package in $PACKAGE_DIR (install.package makes it)"
}

# The value of KEY in the [Desktop Entry] group of FILE, untranslated.
desktop_entry_value() {
  awk -v key="$2" '
    /^\[/ { in_entry = ($0 == "[Desktop Entry]") }
    in_entry && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

# The one desktop entry the package installs.
installed_desktop_entry() {
  local entries=("$ROOT"/usr/share/applications/*.desktop)
  if ((${#entries[@]} != 1)) || [[ ! -f ${entries[0]} ]]; then
    fail "expected one desktop entry in /usr/share/applications, found: ${entries[*]}"
  fi
  echo "${entries[0]}"
}
