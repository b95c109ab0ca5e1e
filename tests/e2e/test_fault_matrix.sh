#!/usr/bin/env bash
# Every save with a kill and a full disk at each of its writes, syncs and renames: the files are
# as before the save or as after it, never between, and the database check agrees.
set -euo pipefail
build=${1:?build directory}
command -v strace >/dev/null || { echo "strace is missing"; exit 77; }
exec python3 "$(dirname "$0")/fault_matrix.py" "$build"
