#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ringloft developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (the repo's .clang-tidy) on Ringloft's own .cpp files, in
# parallel, every finding an error. Fails when there is any.
#
#   tools/run-clang-tidy.sh <build-dir> [<path regex>]
#
# The files are those of src/ by default; a regex on their path in the
# checkout picks others from the build's compilation database, e.g.
# '^(src|tests)/' for the tests too (about as long again) or '^src/contacts/'
# for one layer. The build folder must
# have been built: the files include what moc writes.
# CLANG_TIDY names the binary; RINGLOFT_TIDY_JOBS sets how many run at once
# (default: one a core).
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 <build-dir> [<path regex>]" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
only=${2:-^src/}
tidy=$(command -v "${CLANG_TIDY:-clang-tidy}" || command -v clang-tidy-14 || true)
if [[ -z $tidy ]]; then
    echo "clang-tidy is not installed (tools/debian-packages.txt has it)" >&2
    exit 2
fi
if [[ ! -f $build/compile_commands.json ]]; then
    echo "$build has no compile_commands.json: configure it first" >&2
    exit 2
fi

# A compilation database of our own files only, one entry each (a file built
# into several targets is checked once). The libraries' precompiled header is
# GCC's, which clang cannot read: its -include goes, and each file is checked
# with the includes it names itself.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
db=$out/db
mkdir "$db"
python3 - "$root" "$build/compile_commands.json" "$db/compile_commands.json" "$only" <<'EOF'
import json, os, re, sys

root, source, target, only = sys.argv[1:]
root = os.path.realpath(root)
seen = {}
for entry in json.load(open(source)):
    path = entry["file"]
    relative = os.path.relpath(os.path.realpath(path), root)
    if not relative.startswith(("src/", "tests/", "bench/")) or not path.endswith(".cpp"):
        continue
    if path in seen or not re.search(only, relative):
        continue
    command = re.sub(r" -include \S*/cmake_pch\.hxx(?= |$)", "", entry["command"])
    entry["command"] = command.replace(" -Winvalid-pch", "")
    seen[path] = entry
json.dump(list(seen.values()), open(target, "w"), indent=1)
EOF

mapfile -t files < <(python3 -c 'import json, sys
for e in json.load(open(sys.argv[1])): print(e["file"])' "$db/compile_commands.json" | sort)
if [[ ${#files[@]} -eq 0 ]]; then
    echo "no file to check" >&2
    exit 2
fi

jobs=${RINGLOFT_TIDY_JOBS:-$(nproc)}
echo "clang-tidy: ${#files[@]} files, $jobs at a time ($("$tidy" --version | grep -m1 -o 'version [0-9.]*'))"
start=$SECONDS
# Each file's report goes to a file of its own, so that reports do not mix.
printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n1 bash -c '
    log=$2/report${3//\//_}
    "$0" -p "$1" --quiet --warnings-as-errors="*" "$3" > "$log.log" 2>&1 || touch "$log.failed"
' "$tidy" "$db" "$out" || true

failed=0
for log in "$out"/*.failed; do
    [[ -e $log ]] || continue
    failed=$((failed + 1))
    # clang-tidy's count of suppressed warnings is noise here.
    grep -v -E '^[0-9]+ (warnings?|errors?) (generated|treated as errors)\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Found compiler error' "${log%.failed}.log" || true
done
echo "clang-tidy: ${#files[@]} files in $((SECONDS - start)) s, $failed with findings"
[[ $failed -eq 0 ]]
