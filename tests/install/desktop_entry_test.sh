#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed desktop entry passes desktop-file-validate, and what it names
# is there inside the package's root: the program it runs (Exec) and its
# icon (Icon) in the hicolor theme, under the entry's own id.
# Usage: desktop_entry_test.sh PACKAGE_DIR
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
require_tool desktop-file-validate
require_package

entry=$(installed_desktop_entry)
id=$(basename "$entry" .desktop)
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"

exec_line=$(desktop_entry_value "$entry" Exec)
program=${exec_line%% *}
# A bare name is looked up on PATH, which for a packaged program is /usr/bin.
[[ $program == /* ]] || program=/usr/bin/$program
[[ -x $ROOT$program && ! -d $ROOT$program ]] || fail "Exec=$exec_line: no program at $program in the package"

icon=$(desktop_entry_value "$entry" Icon)
[[ $icon == "$id" ]] || fail "Icon=$icon, expected the entry's id '$id'"
mapfile -t icons < <(find "$ROOT/usr/share/icons/hicolor" -path "*/apps/$icon.png" | sort -V)
((${#icons[@]} > 0)) || fail "Icon=$icon: no $icon.png in the hicolor theme of the package"
for file in "${icons[@]}"; do
  size=$(basename "$(dirname "$(dirname "$file")")")
  # PNG's header: width and height as 32-bit numbers at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$file" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
  [[ $size == "${width}x${height}" ]] || fail "$file is ${width}x${height}, not $size"
done
echo "Exec=$exec_line -> $program; Icon=$icon at ${#icons[@]} sizes"
