#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of the installation with CPack and unpacks it into
# a throw-away root beside it, for the other installation tests.
# Usage: make_package.sh PACKAGE_DIR CPACK_CONFIG
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
config=$2
require_tool cpack dpkg-deb dpkg-shlibdeps

rm -rf "$PACKAGE_DIR"
mkdir -p "$PACKAGE_DIR"
cpack --config "$config" -B "$PACKAGE_DIR" >"$PACKAGE_DIR/cpack.log" 2>&1 ||
  { cat "$PACKAGE_DIR/cpack.log" >&2; fail "cpack did not build the package"; }
# CPack's own working folder goes: only the package is wanted here.
rm -rf "$PACKAGE_DIR/_CPack_Packages"
PACKAGE=$(find "$PACKAGE_DIR" -maxdepth 1 -name '*.deb' -print)
[[ -n $PACKAGE && $PACKAGE != *$'\n'* ]] || fail "expected one package in $PACKAGE_DIR, found: ${PACKAGE:-none}"

dpkg-deb -x "$PACKAGE" "$ROOT" || fail "dpkg-deb could not unpack $PACKAGE"
echo "$(basename "$PACKAGE"): $(stat -c %s "$PACKAGE") bytes"
dpkg-deb -f "$PACKAGE" Package Version Architecture Section Installed-Size Depends
