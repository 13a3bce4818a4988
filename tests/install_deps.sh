#!/usr/bin/env bash
# Installs what building and testing both targets needs, when a machine lacks it: the native
# toolchain, GoogleTest's sources, the mingw-w64 cross compiler, Wine (32-bit), and Node.js with
# npm for the page test (which installs its parsers itself, tests/pages/install_parsers.sh), and
# clang with its libFuzzer runtime for the fuzz targets, Chromium for the report test, and for
# the check of the packages dpkg-dev (dpkg-shlibdeps), unzip and groff.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for package in cmake ninja-build g++ googletest g++-mingw-w64-i686 wine clang libclang-rt-dev \
  chromium dpkg-dev unzip groff-base "$@"; do
  have "$package" || need+=("$package")
done
have wine32:i386 || need+=(wine32:i386)
# A Node.js from elsewhere may bring its own npm; only what is missing is taken from Debian.
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)

if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if [[ " ${need[*]} " == *" wine32:i386 "* ]]; then $SUDO dpkg --add-architecture i386; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
