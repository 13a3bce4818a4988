#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, ASan, UBSan) and runs each for a bounded
# time. Fails when a target finds a crash, a leak, a hang or a broken check; does nothing but say
# so when clang with libFuzzer is missing.
#   bash tests/fuzz/run_fuzz.sh [engine seconds] [seconds for each other target] [libFuzzer flags...]
# Each target's corpus grows in build-fuzz/fuzz-corpus/<target> and is kept between runs; a
# crash is saved in build-fuzz/fuzz-crashes/. Seeds: tests/fuzz/*.seeds, and for the engine cut
# pieces of the pages in ../shared/corpus (or $QUILLET_CORPUS) when they are there.
set -euo pipefail
cd "$(dirname "$0")/../.."

engine_seconds=${1:-30}
other_seconds=${2:-15}
shift $(( $# < 2 ? $# : 2 ))
extra_flags=("$@")
out=build-fuzz
corpus_pages=${QUILLET_CORPUS:-../shared/corpus}

# What opens each engine seed: the option words clean, keep and fix (four little-endian bytes
# each; the top bits of keep name the document's kind), then the small block size less one.
engine_prefixes=(
  '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'  # no option: copied almost verbatim
  '\x06\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01'  # /Z
  '\x06\x03\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02'  # /Z /KL /FA
  '\xff\xff\xff\x0f\x00\x00\x00\x00\x03\x00\x00\x00\x06'  # /ZZ /FA /FX
  '\xff\xff\xff\x8f\x01\x00\x00\x00\xff\xff\xff\xff\xff'  # /ZZ+ /KL /FZ
  '\xff\xff\xff\x8f\x00\x00\x00\x20\xff\xff\xff\xff\x03'  # a server template, /ZZ+ /FZ
  '\x06\x03\x00\x00\x01\x00\x00\x40\x00\x00\x00\x00\x04'  # an XML document, /Z /KL
)

mkdir -p "$out"
probe="$out/fuzz-probe"
if ! command -v clang++ >/dev/null ||
   ! printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
     clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$probe" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer not found; the fuzz targets are not run"
  exit 0
fi
rm -f "$probe"

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_FUZZ=ON >/dev/null
cmake --build "$out" --target markup_filter_fuzz options_fuzz path_utils_fuzz

# Writes every line of a seeds file (printf %b escapes; '#' lines are comments) as one seed,
# once behind each prefix given.
write_seeds() {
  local list=$1 dir=$2; shift 2
  local prefixes=("$@") n=0 line prefix
  [ ${#prefixes[@]} -gt 0 ] || prefixes=('')
  while IFS= read -r line || [ -n "$line" ]; do
    [[ -z "$line" || "$line" == '#'* ]] && continue
    for prefix in "${prefixes[@]}"; do
      printf "%b%b" "$prefix" "$line" >"$dir/line-$((n++))"
    done
  done <"$list"
}

# Cuts every page into 4 KB pieces, each behind the next prefix in turn: whole pages would make
# every execution a slow one.
write_page_pieces() {
  local dir=$1 cut="$1/cut" n=0 page piece
  [ -d "$corpus_pages" ] || { echo "fuzz: no pages in $corpus_pages; engine seeds are fragments only"; return 0; }
  mkdir -p "$cut"
  for page in "$corpus_pages"/*.html; do
    split -b 4096 -a 4 -d "$page" "$cut/$(basename "$page" .html)-"
  done
  for piece in "$cut"/*; do
    { printf "%b" "${engine_prefixes[$((n % ${#engine_prefixes[@]}))]}"; cat "$piece"; } >"$dir/page-$((n++))"
  done
  rm -rf "$cut"
}

# Verbatim sections nested beyond the engine's depth limit of 1000 runs, with /Z.
write_nested_sections() {
  local dir=$1 tag i
  for tag in pre xmp; do
    { printf "%b" "${engine_prefixes[1]}"; for ((i = 0; i < 1001; ++i)); do printf '<%s>' "$tag"; done; } \
      >"$dir/nested-$tag"
  done
}

seeds="$out/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{markup_filter,options,path_utils} "$out/fuzz-crashes"
write_seeds tests/fuzz/markup_filter.seeds "$seeds/markup_filter" "${engine_prefixes[@]}"
write_page_pieces "$seeds/markup_filter"
write_nested_sections "$seeds/markup_filter"
write_seeds tests/fuzz/options.seeds "$seeds/options"
write_seeds tests/fuzz/path_utils.seeds "$seeds/path_utils"

status=0
for target in markup_filter options path_utils; do
  seconds=$other_seconds
  [ "$target" = markup_filter ] && seconds=$engine_seconds
  mkdir -p "$out/fuzz-corpus/$target"
  log="$out/fuzz-$target.log"
  echo "fuzz: $target for ${seconds}s"
  if "$out/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -max_len=8192 \
       -print_final_stats=1 -dict="tests/fuzz/$target.dict" \
       -artifact_prefix="$out/fuzz-crashes/$target-" "${extra_flags[@]}" \
       "$out/fuzz-corpus/$target" "$seeds/$target" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' "$log" | tail -4
  else
    echo "fuzz: $target FAILED (log: $log; input saved in $out/fuzz-crashes/)"
    tail -60 "$log"
    status=1
  fi
done
exit $status
