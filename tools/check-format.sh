#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
#   tools/check-format.sh [DIR]
#
# Fails, naming each file, when a C++ source or header of DIR (the checkout
# this script is in by default) is not formatted as its .clang-format says.
# In a git checkout the files are the tracked ones; elsewhere every .cpp and
# .h outside hidden and build* folders at the top. `make format` fixes them.
set -euo pipefail

root=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd -P)
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "check-format: $clang_format not found" >&2; exit 2; }
cd "$root"

files=()
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$root" ]]; then
    while IFS= read -r -d '' f; do
        # A tracked file deleted in the work tree is not there to check.
        [[ -f $f ]] && files+=("$f")
    done < <(git ls-files -z -- '*.cpp' '*.h')
else
    while IFS= read -r -d '' f; do
        files+=("${f#./}")
    done < <(find . \( -path './.*' -o -path './build*' \) -prune \
                 -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
if [[ ${#files[@]} -eq 0 ]]; then
    echo "check-format: no .cpp or .h files under $root" >&2
    exit 2
fi

bad=()
for f in "${files[@]}"; do
    if ! out=$("$clang_format" --dry-run --Werror -- "$f" 2>&1); then
        bad+=("$f")
        # The first few places are enough to see what is wrong.
        head -n 12 <<<"$out" >&2
    fi
done

if [[ ${#bad[@]} -gt 0 ]]; then
    echo "check-format: ${#bad[@]} of ${#files[@]} files are not formatted (run 'make format'):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
