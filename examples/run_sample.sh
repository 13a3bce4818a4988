#!/usr/bin/env bash
# Builds the tool and cleans the bundled sample site into a mirrored output tree, then shows what
# happened: the console output, the output tree and the run log.
set -euo pipefail
cd "$(dirname "$0")/.."

have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for package in cmake ninja-build g++; do have "$package" || missing+=("$package"); done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DQUILLET_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"

# The run log .qlet.log is written into the current directory, so run from a work folder.
work=build/sample-run
rm -rf "$work"
mkdir -p "$work"
cd "$work"
status=0
../quillet /S /Z /FA /FX /O:site-clean ../../examples/site || status=$?

echo
echo "== output tree: $work/site-clean"
find site-clean -type f | sort || true
echo
echo "== run log: $work/.qlet.log"
cat .qlet.log || true
exit $status
