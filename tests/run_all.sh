#!/usr/bin/env bash
# Builds the tool and every test for both targets and runs them all: the unit tests natively and
# under Wine, the end-to-end suite against build/quillet and against build-win32/quillet.exe,
# then each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tests/install_deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DQUILLET_BUILD_TESTS=ON -DQUILLET_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
  -DQUILLET_BUILD_TESTS=ON >/dev/null
cmake --build build-win32 -j "$jobs"

# One Wine prefix for the whole run; creating it once up front keeps the tests' timings steady.
export WINEPREFIX="$PWD/build-win32/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" 
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$PWD/build-win32/wineboot.log" 2>&1 || { cat "$PWD/build-win32/wineboot.log"; exit 1; }
fi

status=0
ctest --test-dir build-win32 --output-on-failure -j "$jobs" || status=1
ctest --test-dir build --output-on-failure -j "$jobs" || status=1
wineserver -k 2>/dev/null || true

# The fuzz targets for about a minute in all (skipped with a note where clang lacks libFuzzer).
bash tests/fuzz/run_fuzz.sh 30 15 || status=1
exit $status
