#!/usr/bin/env bash
# Installs the page test's parsers (parse5 and acorn, at the versions of package-lock.json) into
# build/page-test/node_modules, unless they are there already. Node.js and npm themselves come
# from tests/install_deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
modules="$root/build/page-test"
mkdir -p "$modules"
# Both binaries' page tests may start at once: one installs, the other waits for it.
exec 9>"$modules/.install.lock"
flock 9
if ! cmp -s "$root/tests/pages/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  cp "$root/tests/pages/package.json" "$root/tests/pages/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
