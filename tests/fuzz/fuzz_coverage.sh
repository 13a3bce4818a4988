#!/usr/bin/env bash
# Line and branch coverage of what the fuzz corpora reach: builds the targets once more with
# clang's source-based coverage in build-fuzz-cov, replays each corpus that run_fuzz.sh grew in
# build-fuzz/fuzz-corpus, and prints llvm-cov's report for the sources each target aims at.
#   bash tests/fuzz/fuzz_coverage.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

out=build-fuzz-cov
corpora=build-fuzz/fuzz-corpus
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$out" --target markup_filter_fuzz options_fuzz path_utils_fuzz >/dev/null

# a target and the folders or files its report shows
for entry in "markup_filter markup" "options app/options.cpp" \
             "path_utils fs/path_utils.cpp fs/wildcard_match.cpp"; do
  read -r target aims <<<"$entry"
  [ -d "$corpora/$target" ] || { echo "coverage: no corpus for $target; run run_fuzz.sh first"; continue; }
  rm -f "$out/$target".profraw
  LLVM_PROFILE_FILE="$out/$target.profraw" "$out/tests/fuzz/${target}_fuzz" -runs=0 \
    "$corpora/$target" >/dev/null 2>&1
  llvm-profdata merge -sparse "$out/$target.profraw" -o "$out/$target.profdata"
  sources=()
  for aim in $aims; do sources+=("$PWD/$aim"); done
  echo "coverage: $target over $(ls "$corpora/$target" | wc -l) corpus inputs"
  llvm-cov report "$out/tests/fuzz/${target}_fuzz" -instr-profile="$out/$target.profdata" \
    "${sources[@]}"
done
