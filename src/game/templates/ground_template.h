#pragma once
#include "platform/core/game_object.h"

namespace tc {

// The names the game registers the ground templates under.
inline constexpr const char* kDigSurfaceTemplate = "DigSurface";
inline constexpr const char* kTrenchFloorTemplate = "TrenchFloor";

// How far below the top surface the trench floor lies: the depth of the terrain's wall band.
inline constexpr float kTrenchFloorDepth = 0.5f;

// The surface the finger's ray hits where digging is allowed: a thin box on its own layer whose top
// is the level's top surface (y = 0 at the object). Its size comes from the level (SetGroundSize).
void BuildDigSurfaceTemplate(engine::GameObject& root);
// The floor the crowd runs on at the bottom of the trenches, one wall depth below the surface.
void BuildTrenchFloorTemplate(engine::GameObject& root);
// The grid template the terrain generator copies for every grid (see BuildMeshGridTemplate), with
// the ground's look: a grass top and earth walls.
void BuildGroundGridTemplate(engine::GameObject& root);
// Gives a dig surface or trench floor its extent along x and z.
void SetGroundSize(engine::GameObject& ground, float sizeX, float sizeZ);

}  // namespace tc
