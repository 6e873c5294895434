#!/usr/bin/env bash
# library-graph.sh GRAPH: prints the dependency graph of the project's libraries (the pairs
# "library dependency" that CMake writes to library_graph.txt in the build folder when it
# configures) and fails when the graph has a cycle, naming the libraries in it.
set -euo pipefail
graph="${1:?usage: library-graph.sh BUILD_DIR/library_graph.txt}"
awk '{ seen[$1] = 1 } $1 != $2 && !(($1, $2) in edge) { edge[$1, $2] = 1; deps[$1] = deps[$1] " " $2 }
     END { for (l in seen) print l " ->" deps[l] }' "$graph" | sort
if ! loops="$(tsort "$graph" 2>&1 >/dev/null)"; then
  echo "the library graph has a cycle:" >&2
  echo "$loops" | grep -v "input contains a loop" | sed 's/^tsort: /  /' >&2
  exit 1
fi
