#include "game/level_objects.h"

#include <array>
#include <stdexcept>
#include <string>

#include "crowd/amount_effector.h"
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

[[noreturn]] void Bad(const std::string& field, const std::string& problem) {
  throw std::invalid_argument("." + field + ": " + problem);
}

void OnlyFields(const engine::Json& values, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : values.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Bad(key, "unknown field");
}

void ValidatePoints(const engine::Json& values, const char* field) {
  if (!values.contains(field)) return;
  const auto& points = values[field];
  if (!points.is_array()) Bad(field, "expected a list of [x, y, z] points");
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& p = points[i];
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
      Bad(std::string(field) + "[" + std::to_string(i) + "]", "expected [x, y, z]");
  }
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

void NoValues(const engine::Json& values) { OnlyFields(values, {}); }
void NothingToApply(engine::GameObject&, const engine::Json&) {}
bool NotWatched(const engine::Json&) { return false; }

void ValidateCrowd(const engine::Json& values) {
  OnlyFields(values, {"soldiers"});
  ValidatePoints(values, "soldiers");
}
void ApplyCrowd(engine::GameObject& object, const engine::Json& values) {
  PlaceChildren(object, values, "soldiers", kSoldierTemplate);
}

void ValidateEnemyGroup(const engine::Json& values) {
  OnlyFields(values, {"enemies", "watched"});
  ValidatePoints(values, "enemies");
  if (values.contains("watched") && !values["watched"].is_boolean()) Bad("watched", "expected true or false");
}
void ApplyEnemyGroup(engine::GameObject& object, const engine::Json& values) {
  PlaceChildren(object, values, "enemies", kEnemyTemplate);
}
// Every enemy group counts for the win unless the level says otherwise.
bool EnemyGroupWatched(const engine::Json& values) { return values.value("watched", true); }

void ValidateGate(const engine::Json& values) {
  OnlyFields(values, {"amount"});
  if (!values.contains("amount")) Bad("amount", "missing");
  if (!values["amount"].is_number_integer() || values["amount"].get<int>() < 0) Bad("amount", "expected a whole number of at least 0");
}
void ApplyGate(engine::GameObject& object, const engine::Json& values) {
  object.GetComponent<AmountEffector>()->amount = values["amount"].get<int>();
}

void ValidateGround(const engine::Json& values) {
  OnlyFields(values, {"size"});
  if (!values.contains("size")) Bad("size", "missing");
  const auto& size = values["size"];
  if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
      size[0].get<float>() <= 0.0f || size[1].get<float>() <= 0.0f)
    Bad("size", "expected [x, z], both above 0");
}
void ApplyGround(engine::GameObject& object, const engine::Json& values) {
  SetGroundSize(object, values["size"][0].get<float>(), values["size"][1].get<float>());
}

constexpr std::array<LevelObjectKind, 8> kKinds{{
    {kSoldiersParentTemplate, ValidateCrowd, ApplyCrowd, NotWatched},
    {kEnemyGroupTemplate, ValidateEnemyGroup, ApplyEnemyGroup, EnemyGroupWatched},
    {kMultiplierGateTemplate, ValidateGate, ApplyGate, NotWatched},
    {kSubtractorGateTemplate, ValidateGate, ApplyGate, NotWatched},
    {kTowerTemplate, NoValues, NothingToApply, NotWatched},
    {kCastleTemplate, NoValues, NothingToApply, NotWatched},
    {kDigSurfaceTemplate, ValidateGround, ApplyGround, NotWatched},
    {kTrenchFloorTemplate, ValidateGround, ApplyGround, NotWatched},
}};

}  // namespace

const LevelObjectKind* FindLevelObjectKind(std::string_view templateName) {
  for (const LevelObjectKind& kind : kKinds)
    if (templateName == kind.templateName) return &kind;
  return nullptr;
}

}  // namespace tc
