#pragma once
#include "platform/core/json.h"
#include "tool_requests.h"

namespace tctool {

// Builds and digs the requested grid and reports its figures (and with `full` every value):
// vertices, triangles, outlines, wallVertices, wallTriangles, openCells, colliderRefreshes.
// A damaged data file throws TerrainDataError.
engine::Json MeshReport(const MeshRequest& request);

}  // namespace tctool
