#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed AppStream metainfo passes the validator, offline, and names
# the installed desktop entry as its launchable, by the same id.
# Usage: metainfo_test.sh PACKAGE_DIR
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
require_tool appstreamcli
require_package

entry=$(installed_desktop_entry)
id=$(basename "$entry" .desktop)
metainfo=$ROOT/usr/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no metainfo for '$id' in /usr/share/metainfo"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"

grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not '$id'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
