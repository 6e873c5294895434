#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/json.h"
#include "platform/core/math.h"

namespace tc {

// What a level may hold: the ranges the physics, the terrain mesh and the crowd can play. The
// level file reader, the level builder and the game all check levels against these.
namespace LevelLimits {
// Every position lies within this distance of the origin along each axis.
inline constexpr float kWorldExtent = 1000.0f;
inline constexpr float kMaxGroundSize = 2 * kWorldExtent;
inline constexpr int kMaxSubdivisions = 64;
inline constexpr int kMaxGridSize = 256;
// Cells of all grids together: what a level can hold in memory and mesh in a frame.
inline constexpr long kMaxTerrainCells = 4L * 1024 * 1024;
inline constexpr float kMinGridScale = 0.05f;
inline constexpr float kMaxGridScale = 10.0f;
inline constexpr float kMaxYawDegrees = 360.0f;
inline constexpr float kMaxSolutionSeconds = 3600.0f;
inline constexpr int kMaxEnemiesPerGroup = 300;
}  // namespace LevelLimits

// Readers of one value of a level. Each throws std::invalid_argument("FIELD: problem") for a value
// of the wrong type or outside the range; the caller adds the file.
float ReadLevelNumber(const engine::Json& value, const std::string& field, float lowest, float highest);
// A whole number (never wrapped to 32 bits).
int ReadLevelWholeNumber(const engine::Json& value, const std::string& field, int lowest, int highest);
// [x, y, z] within the world box.
glm::vec3 ReadLevelPosition(const engine::Json& value, const std::string& field);
// [x, z] within the world box.
glm::vec2 ReadLevelGroundPoint(const engine::Json& value, const std::string& field);
// A text.
std::string ReadLevelText(const engine::Json& value, const std::string& field);
// Throws for the first member of the object not in the list.
void RequireOnlyFields(const engine::Json& object, const std::string& field, std::initializer_list<std::string_view> known);
// The object's member, or throws "FIELD.KEY: missing".
const engine::Json& RequireMember(const engine::Json& object, const std::string& field, const char* key);

}  // namespace tc
