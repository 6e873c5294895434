#pragma once

namespace engine {
class GameObject;
}

namespace tc {

// The name the grid template is registered under.
inline constexpr const char* kMeshGridTemplateName = "MeshGrid";

// Layer of the grids' wall colliders: the ground that soldiers probe and the dig ray hits.
inline constexpr int kTerrainLayer = 8;

// Builds the grid template the terrain generator copies for every grid: MeshGrid, MeshGenerator
// and the top-surface mesh holder on the root, and a "Walls" child with the wall mesh holder and the
// wall collider.
void BuildMeshGridTemplate(engine::GameObject& root);

}  // namespace tc
