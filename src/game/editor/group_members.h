#pragma once
#include <vector>

#include "platform/core/math.h"

namespace tc {

// Where the next member of a group (an enemy group, a crowd) stands, in the group's own ground
// coordinates: the free point of a square lattice `spacing` apart nearest the group's middle, rows
// across before rows along, so members added one at a time fill the group outwards evenly. A
// point closer than most of the spacing to a member already there is taken.
glm::vec2 NextMemberPlace(const std::vector<glm::vec2>& members, float spacing);

}  // namespace tc
