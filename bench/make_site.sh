#!/usr/bin/env bash
# Generates a site to benchmark whole runs on, the same layout for every benchmark: COPIES
# directories spread over eight parts, each with the six corpus pages, a style sheet, a script and
# a binary file, and a subdirectory of SMALL small pages, so both large documents and many small
# files are measured. With PAGES 0 a directory holds only its small pages.
# Usage: bench/make_site.sh DIR COPIES [SMALL] [PAGES]   (SMALL 50, PAGES 1; the corpus is
# ../shared/corpus unless QUILLET_CORPUS_DIR names it)
set -euo pipefail
site=$1
copies=$2
small=${3:-50}
pages=${4:-1}
corpus=$(realpath "${QUILLET_CORPUS_DIR:-$(dirname "$0")/../../shared/corpus}")

for ((i = 0; i < copies; i++)); do
  dir="$site/part$((i % 8))/d$i"
  mkdir -p "$dir/small"
  if [ "$pages" != 0 ]; then
    cp "$corpus"/*.html "$dir/"
    printf 'body { color: #222; }\n/* note */\n' > "$dir/site.css"
    printf 'function f() {\n  return 1 < 2;\n}\n' > "$dir/menu.js"
    head -c 20000 /dev/urandom > "$dir/photo.jpg"
  fi
  for ((j = 0; j < small; j++)); do
    printf '<html><body>\n<p>Page %d of %d\n<ul><li>one</li><li>two</li></ul>\n</body></html>\n' "$j" "$i" > "$dir/small/p$j.htm"
  done
done
