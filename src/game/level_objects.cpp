/*
 * Holds the table of object kinds a level may place, with the functions that check a kind's level
 * values, hand them to the built object and tell whether the level waits for it. Callers look a
 * row up by template name and call through its function pointers. The apply functions index and
 * convert the values without checks of their own, so validate must have accepted the same values
 * first. The table is constant, and lookups hand out pointers into it.
 */
#include "game/level_objects.h"

#include <array>
#include <stdexcept>
#include <string>

#include "crowd/amount_effector.h"
#include "flow/core/crowd_limits.h"
#include "game/level_numbers.h"
#include "game/templates/castle_template.h"
#include "game/templates/enemy_template.h"
#include "game/templates/gate_template.h"
#include "game/templates/ground_template.h"
#include "game/templates/soldier_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "game/templates/tower_template.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// The kinds' messages start with the value's own field (".amount: ..."); the reader adds the rest.
std::string Field(std::string_view name) { return "." + std::string(name); }

// Tests for the key before indexing, so an absent one ends in a message that names the field. The
// reference points into values and must not outlive it.
const engine::Json& Member(const engine::Json& values, const char* name) {
  if (!values.contains(name)) throw std::invalid_argument(Field(name) + ": missing");
  return values[name];
}

// A misspelt key is reported here instead of being silently left out. With an empty list, an
// object passes only if it has no members.
void OnlyFields(const engine::Json& values, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : values.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw std::invalid_argument(Field(key) + ": unknown field");
}

// An absent list passes, because PlaceChildren then places nothing.
void ValidatePoints(const engine::Json& values, const char* field, int most) {
  if (!values.contains(field)) return;
  const auto& points = values[field];
  if (!points.is_array()) throw std::invalid_argument(Field(field) + ": expected a list of [x, y, z] points");
  if (points.size() > static_cast<size_t>(most))
    throw std::invalid_argument(Field(field) + ": at most " + std::to_string(most) + " points, found " +
                                std::to_string(points.size()));
  // Each point is read only for the exception a bad one throws; the result is dropped. The index
  // goes into the field name, so the third enemy is reported as ".enemies[2]".
  for (size_t i = 0; i < points.size(); ++i) ReadLevelPosition(points[i], Field(field) + "[" + std::to_string(i) + "]");
}

// Places one copy of the template per listed point, under the object, at that local point.
void PlaceChildren(engine::GameObject& parent, const engine::Json& values, const char* field,
                   const char* childTemplate) {
  if (!values.contains(field)) return;
  for (const auto& p : values[field])
    parent.world().Instantiate(childTemplate, {.position = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()},
                                               .parent = &parent,
                                               .local = true});
}

// These three fill the slots of kinds that have nothing to check, apply or watch, so that callers
// need no null test before a call. NoValues still refuses fields: a tower with "amount" fails with
// ".amount: unknown field".
void NoValues(const engine::Json& values) { OnlyFields(values, {}); }
void NothingToApply(engine::GameObject&, const engine::Json&) {}
bool NotWatched(const engine::Json&) { return false; }

void ValidateCrowd(const engine::Json& values) {
  OnlyFields(values, {"soldiers"});
  ValidatePoints(values, "soldiers", kMaxCrowdSize);
}
void ApplyCrowd(engine::GameObject& object, const engine::Json& values) {
  PlaceChildren(object, values, "soldiers", kSoldierTemplate);
}

void ValidateEnemyGroup(const engine::Json& values) {
  OnlyFields(values, {"enemies", "watched"});
  ValidatePoints(values, "enemies", LevelLimits::kMaxEnemiesPerGroup);
  // Tested here because EnemyGroupWatched later reads the member as a bool; its fallback of true
  // covers only an absent member, not one of another type.
  if (values.contains("watched") && !values["watched"].is_boolean())
    throw std::invalid_argument(Field("watched") + ": expected true or false");
}
void ApplyEnemyGroup(engine::GameObject& object, const engine::Json& values) {
  PlaceChildren(object, values, "enemies", kEnemyTemplate);
}
// Every enemy group counts for the win unless the level says otherwise.
bool EnemyGroupWatched(const engine::Json& values) { return values.value("watched", true); }

// A gate never asks for more soldiers than a crowd can hold.
void ValidateGate(const engine::Json& values) {
  OnlyFields(values, {"amount"});
  ReadLevelWholeNumber(Member(values, "amount"), Field("amount"), 0, kMaxCrowdSize);
}
void ApplyGate(engine::GameObject& object, const engine::Json& values) {
  // The pointer is used untested, so a gate template must carry an AmountEffector.
  object.GetComponent<AmountEffector>()->amount = values["amount"].get<int>();
}

void ValidateGround(const engine::Json& values) {
  OnlyFields(values, {"size"});
  const auto& size = Member(values, "size");
  // Exactly two entries, so that size[0] and size[1] exist here and in ApplyGround.
  if (!size.is_array() || size.size() != 2) throw std::invalid_argument(Field("size") + ": expected [x, z]");
  // A ground of no extent is no ground; the physics cannot hold one beyond the world box.
  constexpr float kThinnest = 0.01f;
  ReadLevelNumber(size[0], Field("size") + "[0]", kThinnest, LevelLimits::kMaxGroundSize);
  ReadLevelNumber(size[1], Field("size") + "[1]", kThinnest, LevelLimits::kMaxGroundSize);
}
void ApplyGround(engine::GameObject& object, const engine::Json& values) {
  SetGroundSize(object, values["size"][0].get<float>(), values["size"][1].get<float>());
}

// Row order is the order LevelObjectTemplateNames returns. A new kind needs a row and a higher
// count: a count above the number of rows would leave null pointers at the end, which the loops
// below would read.
constexpr std::array<LevelObjectKind, 9> kKinds{{
    {kSoldiersParentTemplate, ValidateCrowd, ApplyCrowd, NotWatched},
    {kEnemyGroupTemplate, ValidateEnemyGroup, ApplyEnemyGroup, EnemyGroupWatched},
    {kMultiplierGateTemplate, ValidateGate, ApplyGate, NotWatched},
    {kSubtractorGateTemplate, ValidateGate, ApplyGate, NotWatched},
    {kAdderGateTemplate, ValidateGate, ApplyGate, NotWatched},
    {kTowerTemplate, NoValues, NothingToApply, NotWatched},
    {kCastleTemplate, NoValues, NothingToApply, NotWatched},
    {kDigSurfaceTemplate, ValidateGround, ApplyGround, NotWatched},
    {kTrenchFloorTemplate, ValidateGround, ApplyGround, NotWatched},
}};

}  // namespace

// Compares the characters, not the addresses, so the name may come from a file. The returned row
// lives as long as the program.
const LevelObjectKind* FindLevelObjectKind(std::string_view templateName) {
  for (const LevelObjectKind& kind : kKinds)
    if (templateName == kind.templateName) return &kind;
  return nullptr;
}

std::vector<std::string> LevelObjectTemplateNames() {
  std::vector<std::string> names;
  for (const LevelObjectKind& kind : kKinds) names.emplace_back(kind.templateName);
  return names;
}

}  // namespace tc
