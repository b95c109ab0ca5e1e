#!/usr/bin/env bash
# Installs what is missing, builds, prepares a data directory (only when it does not exist yet:
# a user's data is never overwritten) and starts the Main Menu there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${1:-$HOME/kl3-data}"
bash "$root/scripts/build.sh"
if [ ! -e "$data" ]; then
  "$root/build/kl3-init" --sample "$data"
fi
cd "$data"
exec "$root/build/kl3mmenu"
