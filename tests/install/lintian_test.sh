#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's own checks of the package: no error. Warnings and notes are
# printed, not failed on.
# Usage: lintian_test.sh PACKAGE_DIR
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
require_tool lintian
require_package

# As root lintian asks for --allow-root; it only reads the package.
lintian --allow-root --fail-on error --display-info "$PACKAGE" || fail "lintian found errors in $PACKAGE"
echo "lintian: no errors"
