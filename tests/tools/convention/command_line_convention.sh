#!/usr/bin/env bash
# Every program keeps one command-line convention: --version and --help answer on standard output
# with exit 0; a bad option, unreadable input and a bad value exit 2 and an output that cannot be
# written exits 1, each with one error that starts with the program's name.
# Arguments: NAME=PATH for each program.
set -uo pipefail
declare -A program
for pair in "$@"; do program["${pair%%=*}"]="${pair#*=}"; done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/a-file"
failures=0

# expect CODE STREAM START NAME ARGS...: NAME run with ARGS exits with CODE and STREAM (out or err)
# starts with START.
expect() {
  local code="$1" stream="$2" start="$3" name="$4"; shift 4
  "${program[$name]}" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  local actual=$?
  local text
  text="$(head -c 300 "$scratch/$stream")"
  if [[ $actual -ne $code || "$text" != "$start"* ]]; then
    echo "FAIL: $name $* exited $actual (want $code); $stream starts: ${text%%$'\n'*} (want: $start)"
    failures=$((failures + 1))
  fi
}

version="$("${program[trenchcrowd]}" --version)"
version="${version#trenchcrowd }"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: trenchcrowd --version: \"$version\""; failures=$((failures + 1)); }

for name in "${!program[@]}"; do
  expect 0 out "$name $version" "$name" --version
  expect 0 out "" "$name" --help
  grep -q "^Usage: $name" "$scratch/out" || { echo "FAIL: $name --help shows no usage line"; failures=$((failures + 1)); }
  expect 2 err "$name: " "$name" --bogus
done

# Input that cannot be read.
missing="$scratch/no/such/file.json"
expect 2 err "trenchcrowd: --script: " trenchcrowd --headless --script "$missing"
expect 2 err "trenchcrowd-ads: --script: cannot read" trenchcrowd-ads replay --channel NONE --script "$missing"
expect 2 err "trenchcrowd-levels: " trenchcrowd-levels check "$missing"
expect 2 err "trenchcrowd-services: --ca: " trenchcrowd-services switches --open-id a --host localhost --ca "$missing"
expect 2 err "trenchcrowd-terrain: --data: " trenchcrowd-terrain mesh --size 8 --scale 1 --data "$missing"
# An output folder that cannot be made (a file stands in its way) is a failed request.
expect 1 err "trenchcrowd-sounds: " trenchcrowd-sounds "$scratch/a-file/sounds"
expect 1 err "trenchcrowd-ui-pictures: " trenchcrowd-ui-pictures "$scratch/a-file/pictures"
[[ ! -e "$scratch/--help" && ! -e "$scratch/--version" ]] || { echo "FAIL: an option became a folder"; failures=$((failures + 1)); }

# A check that fails is 1, not 2: a level source that reads well but whose tower stands off the
# centre line.
cat >"$scratch/off-centre.json" <<'LEVEL'
{"name": "Route", "grid": {"x": 1, "y": 4, "size": 32, "scale": 0.35},
 "pits": [{"stroke": [[-3, 22], [3, 22], [0, 24]], "radius": 3}],
 "objects": [
  {"template": "SoldiersParent", "position": [0, -0.25, -2.5], "values": {"soldiers": [[0, 0, 0]]}},
  {"template": "TrenchFloor", "position": [0, 0, 16], "values": {"size": [30, 70]}},
  {"template": "EnemyGroup", "name": "Guards", "position": [0, -0.25, 24], "values": {"enemies": [[-1, 0, 0], [1, 0, 0]]}},
  {"template": "Castle", "position": [0, -0.5, 27]},
  {"template": "Tower", "position": [2, -0.5, 33]}],
 "solution": {"strokes": [[[0, -1.5], [0, 23]]], "seconds": 40}}
LEVEL
expect 1 err "trenchcrowd-levels: $scratch/off-centre.json: " trenchcrowd-levels build "$scratch/off-centre.json" "$scratch/built.json"
grep -q "the tower is off the centre line" "$scratch/err" || { echo "FAIL: the broken rule is not named"; failures=$((failures + 1)); }

# Ranges in words, and options that make no sense together.
expect 2 err "trenchcrowd: --frame-time: must be from 0.001 to 1, found 0" trenchcrowd --headless --frame-time 0
expect 2 err "trenchcrowd: --seconds: must be above 0 and at most 3600, found -1" trenchcrowd --headless --seconds -1
expect 2 err "trenchcrowd: --out requires --edit" trenchcrowd --out "$scratch/level.json"
expect 2 err "trenchcrowd: --headless excludes --edit" trenchcrowd --edit "$scratch/a-file" --headless
expect 2 err "trenchcrowd: --screenshot requires --headless" trenchcrowd --screenshot 1:a.png
expect 2 err "trenchcrowd-ads: --verbose excludes --quiet" trenchcrowd-ads --verbose --quiet replay

if [[ $failures -gt 0 ]]; then
  echo "$failures convention checks failed"
  exit 1
fi
echo "every program keeps the convention"
