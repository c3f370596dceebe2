#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the Debian package that tools/build-deb.sh wrote into a folder:
#
#   check-package.sh fields   DIR VERSION SOURCE_DIR
#   check-package.sh contents DIR BUILD_DIR
#   check-package.sh lintian  DIR
#   check-package.sh starts   DIR
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The one ringloft_*.deb of DIR (its debug symbols are ringloft-dbgsym_*).
package_in() {
    local debs=("$1"/ringloft_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one ringloft_*.deb in $1, found: ${debs[*]}"
    echo "${debs[0]}"
}

# The names of the packages a Depends field names, one a line, with neither
# versions nor architectures; each alternative counts.
relation_names() {
    tr ',|' '\n\n' <<<"$1" | sed -e 's/[([].*//' -e 's/:.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u
}

# Every QML module the window imports, and the ones those import in turn,
# as folders under Qt's QML import path.
qml_modules() {
    local source_dir=$1 qml_root=$2
    local -a pending
    mapfile -t pending < <(grep -rhoE '^import +[A-Za-z][A-Za-z0-9.]*' "$source_dir/src" --include='*.qml' |
        awk '{print $2}' | grep -vx 'Ringloft' | sort -u)
    local -A seen=()
    while [[ ${#pending[@]} -gt 0 ]]; do
        local module=${pending[0]}
        pending=("${pending[@]:1}")
        [[ -n ${seen[$module]:-} ]] && continue
        seen[$module]=1
        local qmldir="$qml_root/${module//.//}/qmldir"
        [[ -f $qmldir ]] || fail "the QML module $module is imported but not installed on this machine ($qmldir)"
        echo "$qmldir"
        local next
        while read -r next; do
            pending+=("$next")
        done < <(awk '$1 == "import" || $1 == "depends" {print $2}' "$qmldir")
    done
}

check_fields() {
    local dir=$1 version=$2 source_dir=$3
    local deb
    deb=$(package_in "$dir")
    dpkg-deb -I "$deb"

    local field expected actual
    while read -r field expected; do
        actual=$(dpkg-deb -f "$deb" "$field")
        [[ $actual == "$expected" ]] || fail "$field is '$actual', expected '$expected'"
    done <<EOT
Package ringloft
Version $version
Architecture $(dpkg --print-architecture)
EOT

    local depends
    depends=$(relation_names "$(dpkg-deb -f "$deb" Depends)")
    local -a wanted=(
        # found by dpkg-shlibdeps in the binaries
        libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6qml6 libqt6quick6 libqt6keychain1 libsqlite3-0 liblz4-1
        # loaded at run time, unseen by dpkg-shlibdeps
        qt6-qpa-plugins qt6-wayland libqt6svg6 libqt6positioning6-plugins breeze-icon-theme xdg-utils
    )
    # The QML modules, by the package that holds each one's qmldir here.
    local qml_root qmldir owner
    qml_root="$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/qml")"
    while read -r qmldir; do
        owner=$(dpkg-query -S "$qmldir" | cut -d: -f1)
        wanted+=("$owner")
    done < <(qml_modules "$source_dir" "$qml_root")

    local name missing=()
    for name in "${wanted[@]}"; do
        grep -qxF "$name" <<<"$depends" || missing+=("$name")
    done
    [[ ${#missing[@]} -eq 0 ]] || fail "Depends lacks: $(printf '%s\n' "${missing[@]}" | sort -u | tr '\n' ' ')"
    echo "Depends holds: $(printf '%s\n' "${wanted[@]}" | sort -u | tr '\n' ' ')"
}

check_contents() {
    local dir=$1 build_dir=$2
    local deb
    deb=$(package_in "$dir")
    dpkg-deb -c "$deb"
    # A fresh install of this build, so that a file no longer installed is
    # not left over from an earlier run.
    local install_root="$build_dir/package-check-install"
    rm -rf "$install_root"
    env --unset=DESTDIR cmake --install "$build_dir" --prefix "$install_root" >/dev/null

    local listing packaged installed
    listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./||')
    # Files and links under usr/, less what Debian adds of its own.
    packaged=$(grep -v '/$' <<<"$listing" | grep -vE '^usr/share/(doc/ringloft|man)/' |
        sed -e 's|^usr/||' | sort)
    installed=$(cd "$install_root" && find . \( -type f -o -type l \) | sed -e 's|^\./||' | sort)

    local only_installed only_packaged
    only_installed=$(comm -13 <(echo "$packaged") <(echo "$installed"))
    only_packaged=$(comm -23 <(echo "$packaged") <(echo "$installed"))
    [[ -z $only_installed ]] || fail "installed by cmake but missing from the package: $only_installed"
    [[ -z $only_packaged ]] || fail "in the package but not installed by cmake: $only_packaged"

    local file
    for file in \
        usr/bin/ringloft \
        usr/bin/ringloft-browser-bridge \
        usr/share/applications/app.ringloft.Ringloft.desktop \
        usr/share/icons/hicolor/scalable/apps/app.ringloft.Ringloft.svg \
        usr/share/metainfo/app.ringloft.Ringloft.metainfo.xml \
        usr/share/doc/ringloft/copyright \
        usr/share/man/man1/ringloft.1.gz \
        usr/share/man/man1/ringloft-browser-bridge.1.gz; do
        grep -qxF "$file" <<<"$listing" || fail "the package lacks $file"
    done
}

check_lintian() {
    local dir=$1
    local changes=("$dir"/ringloft_*.changes)
    [[ ${#changes[@]} -eq 1 && -f ${changes[0]} ]] || fail "expected one ringloft_*.changes in $dir"
    # The .changes names the .deb, its debug symbols and the .buildinfo, so
    # lintian reads them all. Information tags are shown, not failed on.
    lintian --fail-on error,warning --display-info "${changes[0]}"
}

check_starts() {
    local dir=$1
    local deb
    deb=$(package_in "$dir")
    [[ -n ${RINGLOFT_TEST_HOME:-} ]] || fail "RINGLOFT_TEST_HOME is not set"
    rm -rf "$RINGLOFT_TEST_HOME"
    mkdir -p "$XDG_CONFIG_HOME/Ringloft" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 0700 "$XDG_RUNTIME_DIR"
    # The quote comes from a loopback port nothing listens on: no test
    # reaches the network.
    printf '[General]\nquoteServiceUrl=http://127.0.0.1:9\n' >"$XDG_CONFIG_HOME/Ringloft/Ringloft.conf"

    local root="$RINGLOFT_TEST_HOME/unpacked"
    dpkg-deb -x "$deb" "$root"

    # The bridge starts and refuses an empty command line with its usage.
    local status=0 said
    said=$("$root/usr/bin/ringloft-browser-bridge" 2>&1) || status=$?
    [[ $status -eq 2 && $said == *"usage: ringloft-browser-bridge"* ]] ||
        fail "ringloft-browser-bridge without arguments: status $status, said: $said"

    local log="$RINGLOFT_TEST_HOME/ringloft.log"
    QT_LOGGING_RULES="ringloft.app.startup.debug=true" "$root/usr/bin/ringloft" >"$log" 2>&1 &
    local pid=$!
    # Waits for the line, however long that takes (the test's timeout bounds
    # it), or for ringloft to end without it.
    while ! grep -qF "ringloft.app.startup: first frame" "$log"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && status=0 || status=$?
            cat "$log"
            fail "ringloft ended with status $status before its first frame"
        fi
        sleep 0.1
    done
    kill -TERM "$pid"
    wait "$pid" || true
    cat "$log"
    echo "the unpacked ringloft showed its first frame"
}

mode=${1:-}
shift || true
case $mode in
fields) check_fields "$@" ;;
contents) check_contents "$@" ;;
lintian) check_lintian "$@" ;;
starts) check_starts "$@" ;;
*)
    echo "usage: $0 fields|contents|lintian|starts DIR ..." >&2
    exit 2
    ;;
esac
