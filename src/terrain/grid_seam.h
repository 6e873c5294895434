#pragma once

namespace tc {

class MeshGrid;

// Neighbouring grids share a line of cell centres, but each keeps its own copy of it: the two
// fields differ near a seam and a grid never works out crossings in its last row or column, so the
// rims of a trench drawn by the two grids miss each other there (a wall piece sticks out, the rim
// line breaks). Makes `grid`'s last column (alongX) or last row the same as `next`'s first one:
// cells, field and crossings, then redoes `grid`'s crossings into that line. Returns whether
// anything changed, so the caller knows which meshes to rebuild.
bool StitchSeam(MeshGrid& grid, const MeshGrid& next, bool alongX);

}  // namespace tc
