#!/usr/bin/env bash
# Installs the Debian packages that are missing: with no argument those the programs need to
# build and run; with --tests also those that only the tests, benchmarks, sanitizer and fuzz
# builds need. Another package manager holding the lock is waited for, up to 5 minutes.
set -euo pipefail

# What the programs need to build and run.
# The print modules draw their PDFs with cairo and pango in DejaVu Sans.
program_packages=(g++ cmake ninja-build pkg-config libncurses-dev
                  libcairo2-dev libpango1.0-dev fonts-dejavu-core)

# Test-only packages: the unit, scenario and end-to-end tests, the benchmarks, the format
# check, the sanitizer and fuzz builds, and the terminal emulators the key tests drive.
test_packages=(libgtest-dev libbenchmark-dev tmux libfaketime clang-format
               clang libclang-rt-14-dev llvm
               xvfb xterm rxvt-unicode sakura xdotool fonts-dejavu-core
               kitty libgl1-mesa-dri  # a terminal of the keyboard protocol, its software OpenGL
               cups cups-client cups-filters poppler-utils  # the printing test's own CUPS server
               strace python3  # the fault matrix
               gramps libgedcom-perl)  # the GEDCOM export read back by two real readers

packages=("${program_packages[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
echo "(if another package manager is at work, this waits up to 5 minutes for it to finish)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -o DPkg::Lock::Timeout=300)
$sudo "${apt[@]}" update -qq
$sudo "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
