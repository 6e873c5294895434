#!/usr/bin/env bash
# library-graph.sh GRAPH [--known "LIBRARY DEPENDENCY"]...: prints the dependency graph of the
# project's libraries (the pairs "library dependency" that CMake writes to library_graph.txt in the
# build folder when it configures) and fails when the graph has a cycle, naming the libraries in
# it. A known back edge (one still to be removed) is left out of the check and listed; one that is
# gone must leave the list, so the list only shrinks.
set -euo pipefail
graph="${1:?usage: library-graph.sh BUILD_DIR/library_graph.txt [--known \"LIBRARY DEPENDENCY\"]...}"
shift
known=()
while [[ $# -gt 0 ]]; do
  [[ "$1" == "--known" && $# -ge 2 ]] || { echo "unknown argument: $1" >&2; exit 2; }
  known+=("$2")
  shift 2
done
awk '{ seen[$1] = 1 } $1 != $2 && !(($1, $2) in edge) { edge[$1, $2] = 1; deps[$1] = deps[$1] " " $2 }
     END { for (l in seen) print l " ->" deps[l] }' "$graph" | sort
checked="$(mktemp)"
trap 'rm -f "$checked"' EXIT
cp "$graph" "$checked"
for edge in "${known[@]}"; do
  if ! grep -qx "$edge" "$graph"; then
    echo "the known back edge \"$edge\" is gone: take it off the list" >&2
    exit 1
  fi
  echo "known back edge, still to remove: $edge"
  grep -vx "$edge" "$checked" > "$checked.next" || true
  mv "$checked.next" "$checked"
done
if ! loops="$(tsort "$checked" 2>&1 >/dev/null)"; then
  echo "the library graph has a cycle:" >&2
  echo "$loops" | grep -v "input contains a loop" | sed 's/^tsort: /  /' >&2
  exit 1
fi
