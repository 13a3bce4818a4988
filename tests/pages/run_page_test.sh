#!/usr/bin/env bash
# The page test: cleans the test's own site (fixtures/), examples/site and, when it is there, the
# saved real pages of ../shared/corpus (or of QUILLET_CORPUS) with every switch set that
# changes how a file reads, with one binary of the tool (the Windows one under Wine), and has
# compare_pages.mjs read each file and its cleaned copy as their readers do.
# Usage: run_page_test.sh TOOL [wine]
set -euo pipefail
tool=$(realpath "$1")
runner=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
corpus="${QUILLET_CORPUS:-$root/../shared/corpus}"

bash "$root/tests/pages/install_parsers.sh"
modules="$root/build/page-test"
if [ "$runner" = wine ]; then
  # The Wine prefix of the end-to-end suite, beside the Windows build, unless one is given.
  export WINEPREFIX="${WINEPREFIX:-$(dirname "$tool")/wineprefix}" WINEDEBUG=-all
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
cp -r "$root/tests/pages/fixtures" "$work/src/own"
cp -r "$root/examples/site" "$work/src/site"
if [ -d "$corpus" ]; then
  cp -r "$corpus" "$work/src/corpus"
else
  echo "page test: no corpus at $corpus; the tree's own pages alone"
fi

# name|switches|normalizes|removes scripts|removes styles|images to text|removes comments|removes SPAN tags
# |removes CLASS and ID|fixes
sets=(
  "no switches||false|false|false|false|false|false|false|false"
  "/Z|/Z|true|false|false|false|true|false|false|false"
  "/ZB /KL|/ZB /KL|true|false|false|false|false|false|false|false"
  "/ZC|/ZC|false|false|false|false|true|false|false|false"
  "/ZQ|/ZQ|false|false|false|false|false|false|false|false"
  "/ZBI|/ZBI|true|false|false|true|false|false|false|false"
  "/ZE+|/ZE+|false|false|false|false|false|false|false|false"
  "/ZS|/ZS|false|true|false|false|false|false|false|false"
  "/ZY|/ZY|false|false|true|false|false|false|false|false"
  "/ZI|/ZI|false|false|false|true|false|false|false|false"
  "/ZZ|/ZZ|true|true|true|true|true|true|false|false"
  "/ZZ+ /FZ|/ZZ+ /FZ|true|true|true|true|true|true|true|true"
)
entries=()
for i in "${!sets[@]}"; do
  IFS='|' read -r name switches normalizes scripts styles images comments spans classes fixes <<<"${sets[$i]}"
  # shellcheck disable=SC2086  # the switches are separate arguments
  (cd "$work" && $runner "$tool" $switches /S "/O:out$i" src >"out$i.console" 2>&1) || {
    echo "page test: the tool failed with $name" >&2
    cat "$work/out$i.console" >&2
    exit 1
  }
  entries+=("{\"name\":\"$name\",\"normalizes\":$normalizes,\"removesScripts\":$scripts,\"removesStyles\":$styles,\"imagesToText\":$images,\"removesComments\":$comments,\"removesSpans\":$spans,\"removesClassAndId\":$classes,\"fixes\":$fixes,\"outputRoot\":\"$work/out$i\"}")
done

# The files the tool cleans (its HTML-type extensions), but for the dotted names it passes by.
files=$(cd "$work/src" && find . -type f ! -path '*/.*' | grep -iE '\.(html?|shtml?|jhtml|cfml?|asp|php|js|css|xml)$' |
  sort | sed 's|^\./||; s|.*|"&"|' | paste -sd, -)
(IFS=,; echo "{\"sourceRoot\":\"$work/src\",\"files\":[$files],\"sets\":[${entries[*]}]}") >"$work/manifest.json"
# An ES module finds its packages from where it lies, so the modules run from beside them.
cp "$root"/tests/pages/*.mjs "$modules/"
node "$modules/compare_pages.mjs" "$work/manifest.json"
