#pragma once
#include "platform/core/mesh.h"

namespace engine {

// Lays out a mesh without normals for flat faces lit per vertex: every triangle is turned so that
// its last corner (the one a flat shader output takes its value from) carries the triangle's
// normal. A vertex is the last corner of faces of one plane only, but any face may use it as
// another corner, so most corners stay shared. Normals of opposite faces count as one plane: the
// shader turns them towards the viewer. Corners no face ends on get a normal up. Positions, texture
// coordinates and the closed flag are kept; the result's version is the input's.
Mesh FlatFaceMesh(const Mesh& mesh);

}  // namespace engine
