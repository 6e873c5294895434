#pragma once
#include <vector>

#include "terrain/coord.h"

namespace tc {

// Appends the cells of an integer line walk from `from` towards `to`: `from` included, `to` not,
// nothing when they are equal.
void GetLine(Coord from, Coord to, std::vector<Coord>& line);

}  // namespace tc
