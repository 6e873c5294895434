#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole suite: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then fuzzes the readers of outside input.
# --quick skips the sanitizer pass, the fuzzing and the browser build.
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

# The presets of CMakePresets.json: "test" is optimised like a release, without debug information,
# which costs a third of the build time.
run_pass "$root/build/test"
if [[ $quick -eq 0 ]]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # "sanitize": line tables are enough for the sanitizers' stack traces and much cheaper to build
  # than full debug information; -O1 plays whole levels about four times faster than -O0, so the
  # real-time tests keep their margins on a small machine.
  run_pass "$root/build/sanitize"
  # The sanitizers at RelWithDebInfo's optimisation, where the terrain library takes an -O3 of its
  # own: only that library is compiled (its dependencies are not), to keep the configuration building.
  echo "== build $root/build/sanitize-relwithdebinfo (terrain library)"
  TC_TARGET=tc_terrain "$root/scripts/build.sh" "$root/build/sanitize-relwithdebinfo" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTC_SANITIZE=ON -DTC_BUILD_TESTS=OFF -DCMAKE_OPTIMIZE_DEPENDENCIES=ON
  # Every reader of outside input under libFuzzer, six seconds each; a crash leaves its input in
  # build/fuzz/crashes.
  echo "== fuzz"
  "$root/scripts/fuzz.sh" 6
  # The browser build played in Chromium as a phone.
  echo "== web"
  "$root/tests/web/run.sh"
fi
echo "== all passes green"
