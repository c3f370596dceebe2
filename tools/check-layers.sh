#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the build cannot see of the layers' rule (docs/ARCHITECTURE.md):
#  - an include that climbs out of its folder ("../"), which would reach a
#    layer's headers without linking it;
#  - QML below the ui layer: Qt's headers share one root, so a layer that
#    does not link Qt Qml could still include them, and a QML macro there
#    would register nothing.
#
#   tools/check-layers.sh [<source root>]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

failed=0
climbing=$(grep -rnE '^\s*#\s*include\s*"(\.\./|\./)' src tests fuzz bench \
    --include='*.cpp' --include='*.h' || true)
if [[ -n $climbing ]]; then
    echo "check-layers: include a layer's header as \"<folder>/<File>.h\", not by a relative path:"
    echo "$climbing"
    failed=1
fi

below_ui=(src/platform src/calls src/store src/contacts src/welcome src/viewmodel)
qml=$(grep -rnE '\bQML_[A-Z_]+\b|#\s*include\s*<(QtQml|QtQuick)|#\s*include\s*<QQml' \
    "${below_ui[@]}" --include='*.cpp' --include='*.h' || true)
if [[ -n $qml ]]; then
    echo "check-layers: no QML below the ui layer; register the type in src/ui/QmlTypes.h instead:"
    echo "$qml"
    failed=1
fi
exit $failed
