#!/usr/bin/env bash
# For users: installs what the programs need to build and run (no test tools), builds them into
# build-user/ (no tests, no benchmarks), makes the data directory ready and starts the Main Menu
# there. A directory that does not exist yet gets the sample family; one without settings is
# made ready around the database it holds (build-user/kl3-init says what it found). A user's
# files are never overwritten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${1:-$HOME/kl3-data}"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-user" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKL3_TESTS=OFF -DKL3_BENCH=OFF >/dev/null
ninja -C "$root/build-user"
if [ ! -e "$data" ]; then
  "$root/build-user/kl3-init" --sample "$data"
elif ! ls "$data" | grep -qix 'proginfo\.kl3'; then
  "$root/build-user/kl3-init" "$data"
fi
cd "$data"
exec "$root/build-user/kl3mmenu"
