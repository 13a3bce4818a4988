#!/usr/bin/env bash
# The report test: runs one binary of the tool (the Windows one under Wine) with --report over
# the sample site, a generated tree of 1,000 files with fixes, exclusions and failures, and a
# tree with a hostile file name; opens each page in headless Chromium and has check_report.mjs
# hold the figures of the page's DOM against the run log. The sample site's page is also
# photographed, for the README.
# Usage: run_report_test.sh TOOL [wine]
set -euo pipefail
tool=$(realpath "$1")
runner=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tests/report"
shots="$root/build/report-test"
mkdir -p "$shots"

# Chromium from QUILLET_CHROMIUM, else the first one on PATH.
chromium="${QUILLET_CHROMIUM:-}"
if [ -z "$chromium" ]; then
  for name in chromium chromium-browser google-chrome; do
    if command -v "$name" >/dev/null; then chromium=$(command -v "$name"); break; fi
  done
fi
[ -n "$chromium" ] || { echo "report test: no Chromium on PATH (set QUILLET_CHROMIUM)" >&2; exit 1; }

if [ "$runner" = wine ]; then
  export WINEPREFIX="${WINEPREFIX:-$(dirname "$tool")/wineprefix}" WINEDEBUG=-all
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Headless, with nothing of the browser's own going to the network; a root user needs the
# sandbox off, an ordinary one keeps it.
browse() {
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync "--user-data-dir=$work/profile")
  [ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
  timeout 120 "$chromium" "${flags[@]}" "$@" 2>>"$work/chromium.log"
}

# Runs the tool in directory $1 with the rest as arguments; its exit code in $work/rc.
run_tool() {
  local dir=$1
  shift
  set +e
  (cd "$dir" && $runner "$tool" "$@" >"$dir/console.txt" 2>"$dir/errors.txt")
  echo $? >"$dir/rc"
  set -e
}

# Checks the page of directory $1 (report.htm) against its run log; the rest goes to the checker.
check() {
  local dir=$1
  shift
  browse --dump-dom "file://$dir/report.htm" >"$dir/dom.html"
  node "$here/check_report.mjs" "$dir/dom.html" "$dir/.qlet.log" "$(cat "$dir/rc")" "$@"
}

# The sample site, every fix on.
mkdir -p "$work/sample"
cp -r "$root/examples/site" "$work/sample/site"
run_tool "$work/sample" /S /ZZ /FZ /O:out --report=report.htm site
check "$work/sample" --exit=0
browse --window-size=1000,1500 --hide-scrollbars "--screenshot=$shots/sample-report.png" \
  "file://$work/sample/report.htm" >/dev/null

# 1,000 files in ten directories: pages with a link and an image to fix, text files, dotted
# names, and one directory whose place in the mirror is taken by a file, so its 75 files that
# are not dotted fail.
gen="$work/generated"
mkdir -p "$gen/src" "$gen/out"
for d in 0 1 2 3 4 5 6 7 8 9; do
  mkdir -p "$gen/src/d$d"
  for f in $(seq 0 99); do
    case $((f % 4)) in
      0 | 1) printf '<P>page %s %s\n<A HREF="http://example.com/">x</A> <IMG SRC="a.gif">\n<!-- %s -->\n' "$d" "$f" "$(head -c $((f * 7)) /dev/zero | tr '\0' x)" >"$gen/src/d$d/p$f.htm" ;;
      2) printf 'text %s %s\n' "$d" "$f" >"$gen/src/d$d/t$f.txt" ;;
      3) printf 'hidden %s\n' "$f" >"$gen/src/d$d/.dot$f" ;;
    esac
  done
done
printf 'not a directory\n' >"$gen/out/d7"
run_tool "$gen" /S /Z /FZ /O:out --report=report.htm src
check "$gen" --exit=3 --failed=75 --seen=1000

# Hostile names: shown as text, and nothing on the page runs. Windows names cannot hold < or >
# (and there they are patterns), so under Wine the name holds character references instead,
# which must come out as the very characters typed.
hostile="$work/hostile"
mkdir -p "$hostile/src"
printf '<P>hi</P>\n' >"$hostile/src/plain.htm"
if [ "$runner" = wine ]; then
  printf '<P>x</P>\n' >"$hostile/src/&lt;img src=x onerror=document.title=1&gt;.htm"
  run_tool "$hostile" /S /Z /O:out --report=report.htm src
  check "$hostile" --exit=0 --text="&lt;img src=x onerror=document.title=1&gt;.htm"
else
  printf '<P>x</P>\n' >"$hostile/src/<img src=x onerror=document.title=1>.htm"
  run_tool "$hostile" /S /Z /O:out --report=report.htm src "<b onclick=x>missing</b>"
  check "$hostile" --exit=3 --text="<b onclick=x>missing</b>" --text="<img src=x onerror=document.title=1>.htm"
fi
echo "report test: passed"
