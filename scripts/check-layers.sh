#!/usr/bin/env bash
# Fails when a layer includes a layer above it, or when anything below the terminal backend
# links curses. Layers, lowest first: platform, records, shared, the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
forbid() {  # folder, then the include prefixes it must not use
  local dir=$1; shift
  for above in "$@"; do
    if grep -rnE "#include \"$above" "$dir"; then
      echo "$dir includes $above" >&2
      status=1
    fi
  done
}
forbid src/platform records/ shared/ dataentry/ mainmenu/
forbid src/records shared/ dataentry/ mainmenu/ platform/terminal platform/keydecoder
forbid src/shared dataentry/ mainmenu/ platform/terminal
forbid src/tools shared/ dataentry/ mainmenu/ platform/terminal
forbid src/dataentry mainmenu/
forbid src/mainmenu dataentry/
if [ -x build/kl3-init ] && ldd build/kl3-init | grep -q curses; then
  echo "kl3-init links curses" >&2
  status=1
fi
exit $status
