#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, scenario and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/format-check.sh
bash scripts/check-layers.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
