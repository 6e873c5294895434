/*
 * Checked readers for the values in a level's JSON, used by both the level reader and the level
 * builder. They test the JSON type and, where there is one, the size or range before handing back
 * a plain value. A failure throws std::invalid_argument whose text begins with the field path the
 * caller passed in. Paths grow on the way down, which is how a message comes to name
 * objects[0].position[2].
 */
#include "game/level_numbers.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tc {
namespace {

[[noreturn]] void Bad(const std::string& field, const std::string& problem) {
  throw std::invalid_argument((field.empty() ? "(top)" : field) + ": " + problem);
}

// Short decimal text for ranges in messages: 0.05, 1000, 3600.
std::string Shown(double number) {
  std::ostringstream text;
  // Default stream formatting keeps six significant digits, so the float 0.05, which widens to
  // about 0.0500000007, still reads as 0.05.
  text << number;
  return text.str();
}

}  // namespace

float ReadLevelNumber(const engine::Json& value, const std::string& field, float lowest, float highest) {
  if (!value.is_number()) Bad(field, "expected a number, found " + engine::JsonPreview(value));
  const double number = value.get<double>();
  // The negated test also refuses a NaN, which fails both comparisons. Comparing as double before
  // narrowing means 1e300 is refused rather than cast to float.
  if (!(number >= lowest && number <= highest))
    Bad(field, "must be from " + Shown(lowest) + " to " + Shown(highest) + ", found " + engine::JsonPreview(value));
  return static_cast<float>(number);
}

int ReadLevelWholeNumber(const engine::Json& value, const std::string& field, int lowest, int highest) {
  // A number written as 3.0 is stored as floating point and refused. Below, an unsigned value
  // meets the upper limit first, so 2^63 or more is out before the signed cast could turn it
  // negative.
  if (!value.is_number_integer()) Bad(field, "expected a whole number, found " + engine::JsonPreview(value));
  // Compared in 64 bits (or as unsigned), so 2^32 + 1 is never read as 1.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::max(highest, 0)) &&
                                 static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lowest
                           : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
  if (!inRange)
    Bad(field, "must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                   ", found " + engine::JsonPreview(value));
  return static_cast<int>(value.get<std::int64_t>());
}

glm::vec3 ReadLevelPosition(const engine::Json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 3) Bad(field, "expected [x, y, z]");
  constexpr float e = LevelLimits::kWorldExtent;
  return {ReadLevelNumber(value[0], field + "[0]", -e, e), ReadLevelNumber(value[1], field + "[1]", -e, e),
          ReadLevelNumber(value[2], field + "[2]", -e, e)};
}

// The second number is world z, kept in the vector's y.
glm::vec2 ReadLevelGroundPoint(const engine::Json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 2) Bad(field, "expected [x, z]");
  constexpr float e = LevelLimits::kWorldExtent;
  return {ReadLevelNumber(value[0], field + "[0]", -e, e), ReadLevelNumber(value[1], field + "[1]", -e, e)};
}

std::string ReadLevelText(const engine::Json& value, const std::string& field) {
  if (!value.is_string()) Bad(field, "expected a text, found " + engine::JsonPreview(value));
  return value.get<std::string>();
}

void RequireOnlyFields(const engine::Json& object, const std::string& field,
                       std::initializer_list<std::string_view> known) {
  if (!object.is_object()) Bad(field, "expected an object, found " + engine::JsonPreview(object));
  // A misspelt optional field, such as "yaww" for "yaw", becomes an error here instead of silently
  // leaving the default in place.
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      Bad(field.empty() ? key : field + "." + key, "unknown field");
}

// The result refers into object, which has to outlive it. A key holding null counts as present and
// is left to the caller's type check.
const engine::Json& RequireMember(const engine::Json& object, const std::string& field, const char* key) {
  const std::string where = field.empty() ? key : field + "." + key;
  if (!object.is_object()) Bad(field, "expected an object, found " + engine::JsonPreview(object));
  const auto found = object.find(key);
  if (found == object.end()) Bad(where, "missing");
  return *found;
}

}  // namespace tc
