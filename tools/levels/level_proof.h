#pragma once
#include <filesystem>

#include "platform/core/json.h"

namespace tc {

// Proves one level file playable: it must keep the route rules, be won with its solution (three
// stars, within its time), not be won without digging, and come to an end (won or lost) within
// its time for each naive dig, a straight line from the crowd to the tower at a few offsets.
struct LevelProof {
  bool ok = false;
  engine::OrderedJson report;  // one JSON object: what each play ended in, and every problem
};

// Throws LevelFileError when the file cannot be read as a level.
LevelProof ProveLevel(const std::filesystem::path& file);

}  // namespace tc
