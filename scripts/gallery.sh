#!/usr/bin/env bash
# gallery.sh [FOLDER] [LEVEL]: builds the game and writes screenshots of a level being played
# (its authored solution, headless and offscreen: no display needed) to FOLDER (default
# build/gallery) for a person to look at: the start, digging, a gate, a fight, the tower lit and the
# level-complete screen (its stars appearing, then its coins counted); and the simulated ads over
# the menu: a rewarded video counting down, the same video at its end with its close control, a
# banner and an interstitial; and every screen (21- onward), the tutorial's spotlights and a toast.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$root/build/gallery}"
level="${2:-0}"
TC_TARGET=trenchcrowd "$root/scripts/build.sh" "$root/build/release" >/dev/null
game="$root/build/release/src/game/trenchcrowd"
mkdir -p "$folder"
export SDL_VIDEODRIVER=offscreen
log="$folder/gallery.log"
: >"$log"

fail() { echo "gallery.sh: $*" >&2; exit 1; }
# run WHAT ARGS...: the game with ARGS, its errors kept in the log and shown when it fails.
run() {
  local what="$1"; shift
  "$game" "$@" >/dev/null 2>>"$log" || { tail -n 5 "$log" >&2; fail "the game failed to $what"; }
}

# The frame of the first trace line of an event (and optional field), from a traced play; empty
# when there is none.
play=(--headless --level "$level" --solution --size 540x960)
trace="$("$game" "${play[@]}" --seconds 600 --trace 2>>"$log")" || { tail -n 5 "$log" >&2; fail "the game could not play level $level"; }
first() { grep -m1 -- "\"event\":\"$1\"${2:+.*$2}" <<<"$trace" | sed 's/^{"frame":\([0-9]*\).*/\1/' || true; }
gate="$(first gate)"
death="$(first death '"kind":"enemy"')"
complete="$(first levelComplete)"
tower="$(first towerComplete)"
for name in gate death complete tower; do
  [[ -n "${!name}" ]] || fail "level $level's solution shows no $name within 600 s"
done
# As long as the level needs: a second past the last picture.
seconds=$(((tower + 160) / 60 + 1))

run "draw the start" --headless --level "$level" --size 540x960 --seconds 1 --screenshot "30:$folder/01-start.png"
run "play level $level" "${play[@]}" --seconds "$seconds" \
  --screenshot "40:$folder/02-dig.png" \
  --screenshot "$((gate + 8)):$folder/03-gate.png" \
  --screenshot "$((death - 8)):$folder/04-fight.png" \
  --screenshot "$((tower - 20)):$folder/05-tower.png" \
  --screenshot "$((tower + 60)):$folder/06-level-complete.png" \
  --screenshot "$((tower + 160)):$folder/06b-level-complete-counted.png"
# The menu's double-attack offer asks for a rewarded video; the simulated layer has it ready after
# 1 s, plays it for 3 s and then waits for its close; its banner is up from the first frames.
ads="$folder/watch-video.jsonl"
echo '{"frame": 120, "tap": "doubleAtt"}' >"$ads"
run "show the simulated video" --headless --ads sim --channel OPPO --script "$ads" --size 540x960 --seconds 6 \
  --screenshot "100:$folder/07-ad-banner.png" \
  --screenshot "200:$folder/08-ad-video.png" \
  --screenshot "330:$folder/09-ad-video-end.png"
# The next-level button asks for the native interstitial, which its cool-down (30 s from the
# first game) lets through once level 0 has been won and waited on.
echo '{"frame": 1950, "tap": "nextLevel"}' >"$ads"
run "show the simulated interstitial" --headless --level 0 --solution --ads sim --channel OPPO --script "$ads" \
  --size 540x960 --seconds 33 --screenshot "1960:$folder/10-ad-interstitial.png"
rm -f "$ads"

# Every screen, each in a run of its own from a store and a script of taps: a player past the
# tutorial with coins for the upgrades, a new player, and one at the free-coins step.
veteran='{"floats": {}, "ints": {"Step": 4, "COINS": 150}}'
newcomer='{"floats": {}, "ints": {}}'
coinStep='{"floats": {}, "ints": {"Step": 1}}'
screen() {  # screen NAME STORE SCRIPT FRAME
  local prefs="$folder/$1.prefs.json" script="$folder/$1.jsonl"
  echo "$2" >"$prefs"
  printf '%b' "$3" >"$script"
  run "draw $1" --headless --level "$level" --size 540x960 --prefs "$prefs" --script "$script" \
    --seconds $(($4 / 60 + 1)) --screenshot "$4:$folder/$1.png"
  rm -f "$prefs" "$prefs.lock" "$script"
}
screen 21-menu "$veteran" '' 20
screen 22-game "$veteran" '{"frame": 5, "tap": "play"}\n' 60
screen 23-level-complete "$veteran" '{"frame": 5, "tap": "play"}\n{"frame": 30, "key": "C"}\n' 60
screen 24-game-over "$veteran" '{"frame": 5, "tap": "play"}\n{"frame": 30, "lose": true}\n' 60
screen 25-game-over-scaling-in "$veteran" '{"frame": 5, "tap": "play"}\n{"frame": 30, "lose": true}\n' 36
screen 26-settings "$veteran" '{"frame": 5, "tap": "settings"}\n' 40
screen 27-shop "$veteran" '{"frame": 5, "tap": "shop"}\n' 40
screen 28-tutorial-retry "$newcomer" '{"frame": 5, "tap": "play"}\n{"frame": 30, "lose": true}\n' 150
screen 29-tutorial-coin-offer "$coinStep" '' 120
screen 30-tutorial-upgrade "$coinStep" '{"frame": 130, "tap": "getCoin"}\n' 250
screen 31-tutorial-second-upgrade '{"floats": {}, "ints": {"Step": 3, "COINS": 50, "PopLevel": 1}}' '' 60
screen 32-toast "$veteran" '{"frame": 5, "tap": "boxVideo"}\n' 30
echo "gallery: $(ls "$folder"/*.png | wc -l) pictures in $folder"
