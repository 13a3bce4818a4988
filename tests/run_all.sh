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
# A server that stays up for the whole run, booted once with its services: otherwise each test
# run may start its own server and services, which inherit the run's output pipes and hold them
# open for seconds after the run has ended. The services get the boot log, never a test's pipe.
# (The server wants the prefix's folder, which wineboot -i then fills on a new machine.)
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
boot=""
[ -f "$WINEPREFIX/system.reg" ] || boot="-i"
wineboot $boot </dev/null >"$PWD/build-win32/wineboot.log" 2>&1 || { cat "$PWD/build-win32/wineboot.log"; exit 1; }

status=0
ctest --test-dir build-win32 --output-on-failure -j "$jobs" || status=1
ctest --test-dir build --output-on-failure -j "$jobs" || status=1

# The fuzz targets for about a minute in all (skipped with a note where clang lacks libFuzzer).
bash tests/fuzz/run_fuzz.sh 30 15 || status=1
exit $status
