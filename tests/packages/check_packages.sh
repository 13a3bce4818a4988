#!/usr/bin/env bash
# Builds the packages of one build directory with CPack and checks them: the files each holds
# in the installed layout, and a fresh install into a scratch prefix that prints its version,
# finds its help document in the installed place and cleans the sample site.
#   check_packages.sh BUILD_DIR native|win32
set -euo pipefail
build=$(cd "$1" && pwd)
target=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
banner="Quillet 1.20.015 (build 2000.305.18.29 RELEASE)"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect_list NAME LISTING PATH...: the files of the listing (its lines not ending in /) are
# the paths, no more and no fewer, so that a stray file (a help document in bin/) is found too.
expect_list() {
  local name=$1 listing=$2
  shift 2
  local expected actual
  expected=$(printf '%s\n' "$@" | sort)
  actual=$(grep -v '/$' <<<"$listing" | sort)
  [ "$expected" = "$actual" ] || fail "$name holds files other than those wanted: $actual"
}

# run_tool TOOL ARGS...: the tool of this target, under Wine for Windows.
run_tool() {
  if [ "$target" = win32 ]; then wine "$@"; else "$@"; fi
}

# check_install PREFIX TOOL: the tool in PREFIX prints its version, names its help document in
# PREFIX/share/doc/quillet and mirrors the sample site.
check_install() {
  local prefix=$1 tool=$2 work
  work=$(mktemp -d -p "$scratch")
  local version
  version=$(run_tool "$prefix/bin/$tool" --version | tr -d '\r')
  [ "$version" = "$banner" ] || fail "$prefix: --version printed '$version'"
  local help
  help=$(run_tool "$prefix/bin/$tool" --help | tr -d '\r' | tail -n 1)
  case "$help" in
    "Help document: "*share[/\\]doc[/\\]quillet[/\\]quillet.htm) ;;
    *) fail "$prefix: --help names '$help'" ;;
  esac
  cp -r "$source/examples/site" "$work/site"
  (cd "$work" && run_tool "$prefix/bin/$tool" -q /S /Z /O:out site >/dev/null) ||
    fail "$prefix: cleaning the sample site failed"
  local expected actual
  expected=$(cd "$work/site" && find . -type f ! -name '*.bak' ! -name '.*' | sort)
  actual=$(cd "$work/out" 2>/dev/null && find . -type f | sort)
  [ "$expected" = "$actual" ] || fail "$prefix: the output tree is not the site's: $actual"
}

cd "$build"
if [ "$target" = win32 ]; then
  cpack -G ZIP -B "$scratch/packages" >/dev/null 2>"$scratch/cpack.log" || { cat "$scratch/cpack.log"; exit 1; }
  zip=$(ls "$scratch"/packages/quillet-*-win32.zip)
  top=$(basename "$zip" .zip)
  listing=$(unzip -Z1 "$zip")
  expect_list "$zip" "$listing" "$top/bin/quillet.exe" "$top/share/doc/quillet/quillet.htm" \
    "$top/share/doc/quillet/README.md"
  unzip -q "$zip" -d "$scratch/unzipped"
  check_install "$scratch/unzipped/$top" quillet.exe
else
  cpack -G "DEB;TGZ" -B "$scratch/packages" >/dev/null 2>"$scratch/cpack.log" || { cat "$scratch/cpack.log"; exit 1; }
  deb=$(ls "$scratch"/packages/quillet_*.deb)
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  expect_list "$deb" "$listing" ./usr/bin/quillet ./usr/share/doc/quillet/quillet.htm \
    ./usr/share/doc/quillet/README.md ./usr/share/man/man1/quillet.1
  [ "$(dpkg-deb -f "$deb" Package)" = quillet ] || fail "$deb: not the package quillet"
  dpkg-deb -x "$deb" "$scratch/deb"
  check_install "$scratch/deb/usr" quillet

  tgz=$(ls "$scratch"/packages/quillet-*.tar.gz)
  top=$(basename "$tgz" .tar.gz)
  listing=$(tar -tzf "$tgz")
  expect_list "$tgz" "$listing" "$top/bin/quillet" "$top/share/doc/quillet/quillet.htm" \
    "$top/share/doc/quillet/README.md" "$top/share/man/man1/quillet.1"

  # A fresh install of the build into a scratch prefix.
  cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
  check_install "$scratch/prefix" quillet

  # The man page renders without a warning and lists every switch --help lists.
  page="$scratch/prefix/share/man/man1/quillet.1"
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1 || true)
  [ -z "$warnings" ] || fail "quillet.1: $warnings"
  rendered=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  while IFS= read -r name; do
    grep -qF -- "$name" <<<"$rendered" || fail "quillet.1 lacks $name"
  done < <("$scratch/prefix/bin/quillet" --help | sed -n 's/^  \([-/][^ ]*\).*/\1/p')
fi

if [ "$failures" -gt 0 ]; then
  echo "packages ($target): $failures check(s) failed"
  exit 1
fi
echo "packages ($target): every check passed"
