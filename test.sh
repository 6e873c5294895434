#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. --quick skips the sanitizer pass.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
quick=0
[[ "${1:-}" == "--quick" ]] && quick=1
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

run_pass() {
  local dir="$1"; shift
  echo "== build $dir"
  "$root/scripts/build.sh" "$dir" "$@"
  echo "== test $dir"
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
}

run_pass "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ $quick -eq 0 ]]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # -O1 keeps the physics-heavy scene tests quick while the sanitizers still see everything.
  run_pass "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DTC_SANITIZE=ON -DTC_BUILD_BENCH=OFF
fi
echo "== all passes green"
