#!/usr/bin/env bash
# A whole run over a generated site: how many files and bytes a second the tool gets through when
# it walks, cleans and copies a tree, and how fast an /U run passes over a tree already done.
# Usage: bench/site_bench.sh [tool] [copies]   (default build/quillet; a .exe runs under Wine, 40 copies of the corpus;
# the corpus is ../shared/corpus unless QUILLET_CORPUS_DIR names it)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(realpath "${1:-build/quillet}")
launcher=()
[[ "$tool" == *.exe ]] && launcher=(wine)  # the Windows binary runs under Wine
copies=${2:-40}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site="$work/site"
bench/make_site.sh "$site" "$copies"
files=$(find "$site" -type f | wc -l)
bytes=$(du -sb "$site" | cut -f1)

run() {  # run LABEL ARGS...: best wall time of three runs
  local label=$1 best=""
  shift
  for _ in 1 2 3; do
    local start end elapsed
    start=$(date +%s.%N)
    (cd "$work" && "${launcher[@]}" "$tool" "$@" >/dev/null)
    end=$(date +%s.%N)
    elapsed=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$elapsed < $best" | bc -l)" = 1 ]; then best=$elapsed; fi
  done
  printf '%-28s %7.3f s  %8.0f files/s  %7.1f MB/s\n' "$label" "$best" \
    "$(echo "$files / $best" | bc -l)" "$(echo "$bytes / $best / 1000000" | bc -l)"
}

echo "site: $files files, $bytes bytes, tool: $tool"
run "no options (copy mode)" /S /O:out site
run "default set /Z /F" /S /Z /F /O:out site
run "default set, one worker /J:1" /S /Z /F /J:1 /O:out site
run "everything /ZZ+ /KL /FZ" /S /ZZ+ /KL /FZ /O:out site
run "up to date /U /Z" /S /U /Z /O:out site
run "up to date, one worker /J:1" /S /U /Z /J:1 /O:out site
