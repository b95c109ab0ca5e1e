#!/usr/bin/env bash
# Configures and builds everything into build/ (programs at build/kl3mmenu, build/kl3datae).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests  # the tests and benchmarks are built too
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
