#!/usr/bin/env bash
# Shows that a change to the engine or the walk changed no output: cleans the same trees with an
# old and a new build of each target under no switches, /Z, "/ZZ+ /FZ" and "/ZB /KL", with /J:1
# and the default workers, and compares exit code, console, standard error, run log, diagnostics
# log (time stamps masked) and the output tree (bytes, names, sizes, modes, times). Then the same
# in filter mode, page by page. Not part of the suite; it takes a few minutes.
# Usage: identity_check.sh OLD_NATIVE NEW_NATIVE [OLD_WIN32 NEW_WIN32]
# The trees: ../shared/corpus (or $QUILLET_CORPUS_DIR) when it is there, the bench's generated
# tree made from it, examples/site, tests/pages/fixtures, and 600 damaged pieces of all their
# pages (mutated_pieces.mjs; QUILLET_PIECES and QUILLET_SEED change how many and which).
# Prints one line a case and exits 1 when anything differs; the differences stay in the work
# directory it names.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
old_n=$(realpath "$1")
new_n=$(realpath "$2")
old_w=${3:+$(realpath "$3")}
new_w=${4:+$(realpath "$4")}
export WINEPREFIX="${WINEPREFIX:-$root/build-win32/wineprefix}" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY

work=$(mktemp -d "${TMPDIR:-/tmp}/identity.XXXXXX")
src=$work/src
mkdir -p "$src"
corpus=${QUILLET_CORPUS_DIR:-$root/../shared/corpus}
if [ -d "$corpus" ]; then
  cp -r "$corpus" "$src/corpus"
  QUILLET_CORPUS_DIR=$corpus bash "$root/bench/make_site.sh" "$src/benchtree" 21 60
fi
cp -r "$root/examples/site" "$src/site"
cp -r "$root/tests/pages/fixtures" "$src/fixtures"
mapfile -t pages < <(find "$src" -type f \( -name '*.htm*' -o -name '*.php' -o -name '*.xml' \) \
  -not -path '*/benchtree/*' | sort)
node "$root/tests/pages/mutated_pieces.mjs" "$src/mutated" "${QUILLET_PIECES:-600}" \
  "${QUILLET_SEED:-1}" "${pages[@]}" || exit 2

winlog=$WINEPREFIX/drive_c/windows/Quillet.log
# run TOOL LABEL SWITCHES...: output tree, console, standard error and both logs into $work/LABEL.
run() {
  local tool=$1 label=$2
  shift 2
  local d=$work/$label runner=()
  mkdir -p "$d/state"
  if [[ "$tool" == *.exe ]]; then runner=(wine); rm -f "$winlog" "${winlog%.log}.bak"; fi
  (cd "$d" && XDG_STATE_HOME="$d/state" "${runner[@]}" "$tool" "$@" /S /O:out ../src \
    >console 2>stderr; echo "exit $?" >>console)
  if [[ "$tool" == *.exe ]] && [ -f "$winlog" ]; then cp "$winlog" "$d/state/diag.log"; fi
  [ -f "$d/.qlet.log" ] && sed -i -E 's/(performed on ).*/\1TIME/' "$d/.qlet.log"
  for f in "$d"/state/*.log; do
    [ -f "$f" ] && sed -i -E 's/(file (opened|closed) on ).*/\1TIME/' "$f"
  done
  # Directories get the time of the run that made them; files carry their source's.
  (cd "$d/out" && find . \( -type d -printf '%p %m\n' \) -o -printf '%p %s %m %T@\n' | sort) \
    >"$d/listing"
}

status=0
sets=("" "/Z" "/ZZ+ /FZ" "/ZB /KL")
# tree_check TARGET OLD NEW: every switch set with one worker and with the default workers.
tree_check() {
  local target=$1 old=$2 new=$3
  for i in "${!sets[@]}"; do
    for jobs in "/J:1" ""; do
      local label="$target-$i-${jobs#/J:}"
      # shellcheck disable=SC2086  # the switches are separate arguments
      run "$old" "old-$label" ${sets[$i]} $jobs
      # shellcheck disable=SC2086
      run "$new" "new-$label" ${sets[$i]} $jobs
      if diff -r "$work/old-$label" "$work/new-$label" >"$work/diff-$label" 2>&1; then
        echo "same: $target '${sets[$i]}' ${jobs:-default workers}" \
          "($(find "$work/new-$label/out" -type f | wc -l) files)"
        rm -rf "$work/old-$label" "$work/new-$label" "$work/diff-$label"
      else
        echo "DIFFERENT: $target '${sets[$i]}' ${jobs:-default workers}: $work/diff-$label"
        head -5 "$work/diff-$label"
        status=1
      fi
    done
  done
}

# filter_check TARGET OLD NEW PAGE...: standard input to standard output, every switch set.
filter_check() {
  local target=$1 old=$2 new=$3
  shift 3
  local runner=() bad=0 count=0
  [ "$target" = win32 ] && runner=(wine)
  for page in "$@"; do
    for i in "${!sets[@]}"; do
      # shellcheck disable=SC2086
      "${runner[@]}" "$old" ${sets[$i]} - <"$page" >"$work/f-old" 2>"$work/f-old-err"
      echo "exit $?" >>"$work/f-old-err"
      # shellcheck disable=SC2086
      "${runner[@]}" "$new" ${sets[$i]} - <"$page" >"$work/f-new" 2>"$work/f-new-err"
      echo "exit $?" >>"$work/f-new-err"
      count=$((count + 1))
      if ! cmp -s "$work/f-old" "$work/f-new" || ! cmp -s "$work/f-old-err" "$work/f-new-err"; then
        echo "DIFFERENT: filter mode $target '${sets[$i]}' $page"
        bad=1
      fi
    done
  done
  [ $bad = 0 ] && echo "same: filter mode $target ($count runs)"
  return $bad
}

mapfile -t pieces < <(find "$src/mutated" -type f -name '*.htm*' | sort)
tree_check native "$old_n" "$new_n"
filter_check native "$old_n" "$new_n" "${pages[@]}" "${pieces[@]:0:300}" || status=1
if [ -n "$old_w" ]; then
  # A new prefix says so on the first run's standard error: make it before either build runs.
  wineboot </dev/null >/dev/null 2>&1
  tree_check win32 "$old_w" "$new_w"
  filter_check win32 "$old_w" "$new_w" "${pages[@]:0:12}" "${pieces[@]:0:12}" || status=1
fi
if [ $status = 0 ]; then rm -rf "$work"; else echo "differences kept in $work"; fi
exit $status
