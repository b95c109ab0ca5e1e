#!/usr/bin/env bash
# Fails when a layer includes a layer above it, however the include is spelled (scripts/layers.py
# resolves each one), or when anything below the terminal backend links curses. Layers, lowest
# first: platform, records, shared, the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
python3 scripts/layers.py src || status=1
if [ -x build/kl3-init ] && ldd build/kl3-init | grep -q curses; then
  echo "kl3-init links curses" >&2
  status=1
fi
exit $status
