#pragma once
#include <filesystem>

#include "game/level_file.h"
#include "platform/core/json.h"

namespace tc {

// Proves one level file playable: it must keep the route rules, be won with its solution (three
// stars, within its time), not be won without digging, and come to an end (won or lost) within
// its time for each naive dig, a straight line from the crowd to the tower at a few offsets.
struct LevelProof {
  bool ok = false;
  engine::OrderedJson report;  // one JSON object: what each play ended in, and every problem
};

// Where a level file stands in the play order of its folder (file-name order), whether or not it
// exists yet: enemies grow tougher with the stored level, so a level is proved at its own place.
int PlayIndex(const std::filesystem::path& file);
// Throws LevelFileError when the file cannot be read as a level. The level is played at its place
// in its folder's play order (file-name order), since enemies grow tougher with the level number.
LevelProof ProveLevel(const std::filesystem::path& file);
// The same proof of a level in hand, played as the level of that play index.
LevelProof ProveLevel(const LevelDefinition& level, int playIndex);

}  // namespace tc
