#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Ringloft's Debian package with dpkg-buildpackage and puts the .deb,
# its debug symbols, .buildinfo and .changes in OUTDIR.
#
#   tools/build-deb.sh OUTDIR [JOBS]
#
# dpkg-buildpackage builds in the source tree and writes its results to the
# folder above it, so the build runs in a copy of the sources made in
# OUTDIR/source/ringloft-VERSION: the checkout and its parent stay as they
# are. The copy is made afresh each time, but the compiled objects of the
# last run are kept, so that a second build compiles only what changed.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 OUTDIR [JOBS]" >&2
    exit 2
fi
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
stage="$out/source/ringloft-$version"
objdir="obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"

case "$stage/" in
"$top"/debian/* | "$top"/src/*)
    echo "$0: $out would be copied into itself" >&2
    exit 2
    ;;
esac

# Every file of the checkout that git does not ignore, as it is now (changes
# not yet committed included); without git, everything but build folders.
list_sources() {
    if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$top" ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                [[ -e $top/$file || -L $top/$file ]] && printf '%s\0' "$file"
            done
    else
        (cd "$top" && find . -mindepth 1 \
            \( -path './.git' -o -path './build*' -o -path './obj-*' \) -prune \
            -o \( -type f -o -type l \) -print0)
    fi
}

kept="$out/source/.$objdir"
rm -rf "$kept"
[[ -d $stage/$objdir ]] && mv "$stage/$objdir" "$kept"
rm -rf "$out/source"/ringloft-* "$out/source"/ringloft[-_]*.*
mkdir -p "$stage"
# tar keeps the files' times, so the kept objects stay newer than the
# sources that did not change.
list_sources | tar -C "$top" --null -T - -cf - | tar -C "$stage" -xf -
[[ -d $kept ]] && mv "$kept" "$stage/$objdir"

(
    cd "$stage"
    # The package's build is its own: not a part of a calling make's jobs,
    # not installed into a DESTDIR of the caller.
    unset MAKEFLAGS MFLAGS MAKELEVEL DESTDIR
    export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs"
    # No clean first: it would remove the kept objects. The copy is fresh,
    # so nothing else of an earlier build is left in it.
    dpkg-buildpackage --build=binary --no-sign --no-pre-clean
)

rm -f "$out"/ringloft*.deb "$out"/ringloft*.ddeb "$out"/ringloft_*.buildinfo "$out"/ringloft_*.changes
mv "$out/source"/ringloft*.deb "$out/source"/ringloft_*.buildinfo "$out/source"/ringloft_*.changes "$out/"
shopt -s nullglob
for ddeb in "$out/source"/ringloft*.ddeb; do
    mv "$ddeb" "$out/"
done
ls "$out"/ringloft_*.deb
