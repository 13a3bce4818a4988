#!/usr/bin/env bash
# Cleans the same trees with an old and a new binary of the tool under no switches, /Z, /ZZ+ /FZ
# and /ZB /KL, and lists every stretch of bytes where their outputs differ (byte_differences.mjs),
# so that a change to the engine shows all it changes on real pages. Not part of the suite.
# Usage: compare_outputs.sh OLD_TOOL NEW_TOOL [TREE...]
# The trees are ../shared/corpus (or $QUILLET_CORPUS; when it is there) and examples/site unless
# named. A tool whose name ends in .exe runs under Wine (WINEPREFIX defaults to build-win32's).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
trees=("$@")
if [ ${#trees[@]} -eq 0 ]; then
  corpus="${QUILLET_CORPUS:-$root/../shared/corpus}"
  [ -d "$corpus" ] && trees+=("$corpus")
  trees+=("$root/examples/site")
fi
export WINEPREFIX="${WINEPREFIX:-$root/build-win32/wineprefix}" WINEDEBUG=-all

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
for tree in "${trees[@]}"; do cp -r "$tree" "$work/src/"; done

# Runs TOOL with the switches that follow it over the copied trees into the output directory OUT.
clean() {
  local tool=$1 out=$2
  shift 2
  local runner=()
  [[ "$tool" == *.exe ]] && runner=(wine)
  (cd "$work" && "${runner[@]}" "$tool" "$@" /S "/O:$out" src >"$out.console" 2>&1) || {
    echo "compare: $tool $* failed" >&2
    cat "$work/$out.console" >&2
    exit 1
  }
}

sets=("" "/Z" "/ZZ+ /FZ" "/ZB /KL")
for i in "${!sets[@]}"; do
  # shellcheck disable=SC2086  # the switches are separate arguments
  clean "$old" "old$i" ${sets[$i]}
  # shellcheck disable=SC2086
  clean "$new" "new$i" ${sets[$i]}
  echo "=== ${sets[$i]:-no switches}"
  node "$root/tests/pages/byte_differences.mjs" "$work/old$i" "$work/new$i"
done
