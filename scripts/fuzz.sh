#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build/fuzz and
# runs each for SECONDS (default 6) from its seeds in tests/fuzz/corpus. A crash, a leak, an uncaught
# exception or an input slower than 20 s fails the run; the input is left in build/fuzz/crashes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-6}"
dir="$root/build/fuzz"
# The "fuzz" preset: clang, -O1 with line tables, the fuzz targets only.
TC_TARGET=tc_fuzz "$root/scripts/build.sh" "$dir"
mkdir -p "$dir/crashes"
failed=()
for seeds in "$root"/tests/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  # New inputs go to the build's own corpus; the seeds in the tree are only read.
  mkdir -p "$dir/corpus/$name"
  if ! "$dir/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$name-" "$dir/corpus/$name" "$seeds" >"$dir/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 40 "$dir/$name.log"
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$name.log" | grep -o '[0-9]*$' || echo 0)"
  echo "fuzz $name: $((runs / seconds)) runs/s"
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing failed: ${failed[*]}; the inputs are in $dir/crashes" >&2
  exit 1
fi
