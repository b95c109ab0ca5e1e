#!/usr/bin/env bash
# Fails when a C++ file drifts from the repository's .clang-format, or a file holds merge markers.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] || clang-format --dry-run --Werror "${files[@]}"
# No merge left half done in any tracked file.
if git grep -nE '^(<<<<<<<|>>>>>>>) ' -- . ':!*.md.orig'; then
    echo "merge conflict markers left in the files above" >&2
    exit 1
fi
