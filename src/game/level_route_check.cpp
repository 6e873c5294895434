#include "game/level_route_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "crowd/camera_controller.h"
#include "game/level_objects.h"
#include "game/templates/castle_template.h"
#include "game/templates/enemy_template.h"
#include "game/templates/game_camera_view.h"
#include "game/templates/gate_template.h"
#include "game/templates/soldier_template.h"
#include "game/templates/soldiers_parent_template.h"
#include "game/templates/tower_template.h"
#include "terrain/terrain_layout.h"

namespace tc {
namespace {

// The final run pulls every soldier to x = 0; a tower or gateway further off would be missed.
constexpr float kCentreLineTolerance = 0.5f;
// A crowd at the closed door spreads along the gateway; an enemy this close to the gateway's middle
// is within a soldier's notice of some soldier there.
constexpr float kGuardReach = kSoldierDetectionRadius + kCastleGatewayWidth * 0.5f;
// How far inside the view's side a thing must stand to be seen whole: a gate's label, a soldier's
// body; the castle's gateway is checked post to post.
constexpr float kGateLabelHalfWidth = 0.5f;
constexpr float kSoldierHalfWidth = 0.25f;

// Gives the object's place in the list, its template and, if set, its own name, as in objects[3]
// (TEMPLATE "Left").
std::string Describe(const LevelObject& object, size_t index) {
  std::string text = "objects[" + std::to_string(index) + "] (" + object.templateName;
  if (!object.name.empty()) text += " \"" + object.name + "\"";
  return text + ")";
}

// Drops the height, so the y of the result is the world's z. Comparisons of .y on such points are
// about depth, not height.
glm::vec2 Planar(glm::vec3 p) { return {p.x, p.z}; }

std::string Point(glm::vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

bool IsGate(const std::string& templateName) {
  return templateName == kMultiplierGateTemplate || templateName == kSubtractorGateTemplate ||
         templateName == kAdderGateTemplate;
}

// Exactly one object of the template, or a problem.
std::optional<size_t> TheOne(const LevelDefinition& level, const char* templateName, std::vector<std::string>& problems) {
  std::optional<size_t> found;
  int count = 0;
  for (size_t i = 0; i < level.objects.size(); ++i)
    if (level.objects[i].templateName == templateName) {
      found = i;
      ++count;
    }
  // None and several are treated alike: found holds the last match, but it is returned only when
  // it was the sole one, so later checks never work on an arbitrary pick.
  if (count != 1) {
    problems.push_back(std::string("expected one ") + templateName + ", found " + std::to_string(count));
    return std::nullopt;
  }
  return found;
}

void CheckCastleAndTower(const LevelDefinition& level, const LevelObject& castle, const LevelObject& tower,
                         std::vector<std::string>& problems) {
  const TerrainLayout::Extent ground = TerrainLayout::GroundExtent(level.terrain->terrainSettings);
  // Half the opening plus one wall. With a gateway of 4 and walls of 10 that is 12, so a castle at
  // x = 0 covers -12 to 12.
  const float halfSpan = kCastleGatewayWidth * 0.5f + kCastleWallWidth;
  // Walls that just meet the ground's edges pass. The span is reckoned along x alone, which holds
  // only for an unturned castle, so a yaw other than exactly 0 is refused.
  if (castle.position.x - halfSpan > ground.min.x || castle.position.x + halfSpan < ground.max.x || castle.yawDegrees != 0.0f)
    problems.push_back("the castle's walls (x " + Point({castle.position.x - halfSpan, castle.position.x + halfSpan}) +
                       ") do not span the ground (x " + Point({ground.min.x, ground.max.x}) +
                       "): a trench around them reaches the tower before the enemies are beaten");
  if (std::abs(castle.position.x) > kCentreLineTolerance)
    problems.push_back("the castle's gateway is off the centre line the final run follows (x " +
                       std::to_string(castle.position.x) + ")");
  if (std::abs(tower.position.x) > kCentreLineTolerance)
    problems.push_back("the tower is off the centre line the final run follows (x " + std::to_string(tower.position.x) + ")");
  // Behind means a greater z; a tower level with the castle fails too.
  if (tower.position.z <= castle.position.z) problems.push_back("the tower does not stand behind the castle");
}

void CheckGuards(const LevelDefinition& level, const LevelObject& castle, std::vector<std::string>& problems) {
  const glm::vec2 gateway = Planar(castle.position);
  int guards = 0;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& object = level.objects[i];
    if (object.templateName != kEnemyGroupTemplate) continue;
    // The lookup cannot give null here, since the enemy group template has a row in the kinds
    // table. Groups with "watched": false may stand anywhere and do not count as guards.
    if (!FindLevelObjectKind(object.templateName)->watched(object.values)) continue;
    // A group without "enemies" yields an empty list and so adds no guard.
    const engine::Json& enemies = object.values.value("enemies", engine::Json::array());
    for (size_t e = 0; e < enemies.size(); ++e) {
      const glm::vec2 at = Planar(object.position) + glm::vec2(enemies[e][0].get<float>(), enemies[e][2].get<float>());
      ++guards;
      // Both conditions matter. With the gateway at (0, 20) and a reach of 6, an enemy at (0, 15)
      // passes, one at (0, 13) is too far, and one at (0, 22) is near enough but behind the
      // gateway.
      if (glm::distance(at, gateway) > kGuardReach || at.y >= gateway.y)
        problems.push_back(Describe(object, i) + " enemy " + std::to_string(e) + " at " + Point(at) +
                           " is off the way to the tower: an enemy that counts for the win must stand before the "
                           "castle's gateway, within " + std::to_string(kGuardReach).substr(0, 4) +
                           " of it; mark the group \"watched\": false otherwise");
    }
  }
  // Misplaced enemies were counted too, so this message appears only when the watched groups hold
  // no enemy at all.
  if (guards == 0) problems.push_back("no enemy counts for the win: the level would be won at once");
}

void CheckGates(const LevelDefinition& level, std::vector<std::string>& problems) {
  const float cell = level.terrain->terrainSettings.gridScale;
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& gate = level.objects[i];
    if (!IsGate(gate.templateName)) continue;
    const float yaw = glm::radians(gate.yawDegrees);
    // The gate's own x axis after a turn about the vertical: yaw 0 gives (1, 0), yaw 90 gives (0,
    // -1), so the gate then lies along z.
    const glm::vec2 across(std::cos(yaw), -std::sin(yaw));
    // One grid cell past the gate's end. A width of 4 and cells of 0.5 put the two probes 2.5 from
    // the middle.
    const float reach = kGateWidth * 0.5f + cell;
    for (const float side : {-1.0f, 1.0f}) {
      const glm::vec2 beside = Planar(gate.position) + across * (side * reach);
      // Each side is tested by itself, so one gate can add two messages.
      if (TerrainLayout::IsOpenAt(*level.terrain, beside))
        problems.push_back(Describe(gate, i) + ": the ground is already open at " + Point(beside) +
                           ", beside its end: a crowd can pass the gate there");
    }
  }
}

// The camera only moves along z behind the leading soldier; what lies beside its view when the crowd
// reaches it is never seen: a gate to choose, a crowd to dig for, the gateway to aim at.
void CheckInView(const std::string& what, glm::vec3 point, float halfExtent, float behind,
                 std::vector<std::string>& problems) {
  const GameCameraView& view = kGameCameraView;
  const float half = view.HalfWidthAt(point, behind, view.referenceAspect);
  if (std::abs(point.x - view.x) + halfExtent <= half) return;
  char text[160];
  std::snprintf(text, sizeof text, " at x %.2f (%.2f either side) is outside the camera's view (x %.2f to %.2f) there",
                static_cast<double>(point.x), static_cast<double>(halfExtent), static_cast<double>(view.x - half),
                static_cast<double>(view.x + half));
  problems.push_back(what + text);
}

void CheckFraming(const LevelDefinition& level, std::vector<std::string>& problems) {
  for (size_t i = 0; i < level.objects.size(); ++i) {
    const LevelObject& object = level.objects[i];
    if (IsGate(object.templateName))
      CheckInView(Describe(object, i), object.position, kGateLabelHalfWidth, CameraController::kDistance, problems);
    if (object.templateName == kCastleTemplate)
      CheckInView(Describe(object, i) + " gateway", object.position, kCastleGatewayWidth * 0.5f,
                  CameraController::kDistance, problems);
    if (object.templateName != kSoldiersParentTemplate) continue;
    // At the start the camera follows the soldier furthest ahead; those behind it stand nearer.
    const engine::Json& soldiers = object.values.value("soldiers", engine::Json::array());
    float leaderZ = -std::numeric_limits<float>::infinity();
    for (const auto& s : soldiers) leaderZ = std::max(leaderZ, object.position.z + s[2].get<float>());
    for (size_t s = 0; s < soldiers.size(); ++s) {
      const glm::vec3 at = object.position + glm::vec3(soldiers[s][0].get<float>(), soldiers[s][1].get<float>(),
                                                        soldiers[s][2].get<float>());
      CheckInView(Describe(object, i) + " soldier " + std::to_string(s), at, kSoldierHalfWidth,
                  CameraController::kDistance - (leaderZ - at.z), problems);
    }
  }
}

}  // namespace

std::vector<std::string> CheckLevelRoute(const LevelDefinition& level) {
  std::vector<std::string> problems;
  const std::optional<size_t> castle = TheOne(level, kCastleTemplate, problems);
  const std::optional<size_t> tower = TheOne(level, kTowerTemplate, problems);
  if (castle && tower) CheckCastleAndTower(level, level.objects[*castle], level.objects[*tower], problems);
  if (castle) CheckGuards(level, level.objects[*castle], problems);
  CheckGates(level, problems);
  CheckFraming(level, problems);
  return problems;
}

}  // namespace tc
