#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the package puts where, and with which permissions: a missing install
# rule or a file in the wrong place shows up here rather than on a user's
# desktop.
# Usage: contents_test.sh PACKAGE_DIR APP_ID
# shellcheck source=tests/install/package_root.sh
source "$(dirname "$0")/package_root.sh"
id=$2
require_package

expected=(
  "755 usr/bin/dorvelik"
  "644 usr/share/applications/$id.desktop"
  "644 usr/share/metainfo/$id.metainfo.xml"
  "644 usr/share/man/man1/dorvelik.1.gz"
  "644 usr/share/doc/dorvelik/copyright"
  "644 usr/share/doc/dorvelik/changelog.Debian.gz"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("644 usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
# The faces' licences travel with them, when the build embeds them.
if grep -q '^License: OFL-1.1$' "$ROOT/usr/share/doc/dorvelik/copyright" 2>/dev/null; then
  for face in comic-relief cormorant bungee-inline; do
    expected+=("644 usr/share/doc/dorvelik/fonts/$face-OFL.txt")
  done
fi

errors=0
for line in "${expected[@]}"; do
  read -r mode path <<<"$line"
  if [[ ! -f $ROOT/$path ]]; then
    echo "missing: /$path" >&2
    errors=$((errors + 1))
  elif [[ $(stat -c %a "$ROOT/$path") != "$mode" ]]; then
    echo "/$path has mode $(stat -c %a "$ROOT/$path"), expected $mode" >&2
    errors=$((errors + 1))
  fi
done
# Every folder readable and enterable by everybody.
while read -r folder; do
  echo "folder /${folder#"$ROOT"/} has mode $(stat -c %a "$folder"), expected 755" >&2
  errors=$((errors + 1))
done < <(find "$ROOT" -mindepth 1 -type d ! -perm 755)
# The compressed files carry no name or time stamp, which lintian requires.
for path in usr/share/man/man1/dorvelik.1.gz usr/share/doc/dorvelik/changelog.Debian.gz; do
  [[ -f $ROOT/$path ]] || continue
  # gzip header: bytes 4-7 are the time stamp, bit 3 of byte 3 a stored name.
  read -r flags t0 t1 t2 t3 < <(od -An -tu1 -j3 -N5 "$ROOT/$path")
  if ((flags & 8 || t0 + t1 + t2 + t3)); then
    echo "/$path keeps a file name or time stamp in its gzip header" >&2
    errors=$((errors + 1))
  fi
done
# A Wayland session gets the native plugin, and with it crisp text at every
# output scale, unless the user declines recommended packages.
if ! dpkg-deb -f "$PACKAGE" Recommends | grep -qw qt6-wayland; then
  echo "the package does not recommend qt6-wayland: $(dpkg-deb -f "$PACKAGE" Recommends)" >&2
  errors=$((errors + 1))
fi
((errors == 0)) || fail "$errors problems in the package's contents"
echo "all ${#expected[@]} files in place"
