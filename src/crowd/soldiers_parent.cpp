#include "crowd/soldiers_parent.h"

#include <algorithm>

#include "crowd/soldier.h"
#include "flow/core/crowd_limits.h"
#include "flow/core/crowd_requests.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/stored_keys.h"
#include "platform/core/world.h"

namespace tc {
namespace {

int StoredPopLevel(engine::World& world) { return world.prefs().GetInt(StoredKeys::kPopLevel, 0); }

}  // namespace

void SoldiersParent::Awake() {
  LevelEvents::onLevelComplete.Subscribe<&SoldiersParent::StopCheckingForGameover>(*this);
  CrowdRequests::doubleSoldDelegate.Subscribe<&SoldiersParent::DoubleSold>(*this);
  curPop = StoredPopLevel(world());
  CreatSold();
  CrowdRequests::soldiersInPlay = transform().childCount();
}

void SoldiersParent::CreatSold() {
  engine::Transform& root = transform();
  // The stored level is read again on every pass. A child that is no longer there (soldiers died
  // before an upgrade was bought) leaves nothing to copy, so the top-up waits.
  for (int i = popCount; i < StoredPopLevel(world()) && i < root.childCount() && root.childCount() < kMaxCrowdSize;
       ++i) {
    const engine::Placement placement{root.GetChild(0).position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject()};
    world().Instantiate(root.GetChild(i).gameObject(), placement);
    popCount += 1;
  }
}

void SoldiersParent::DoubleSold() {
  engine::Transform& root = transform();
  // Copies are appended, so the first n children are exactly the soldiers there before the pass.
  const int n = std::min(root.childCount(), kMaxCrowdSize - root.childCount());
  for (int i = 0; i < n; ++i) {
    engine::GameObject& soldier = root.GetChild(i).gameObject();
    world().Instantiate(soldier, {soldier.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject()});
  }
}

void SoldiersParent::StopCheckingForGameover() { canCheckForGameover = false; }

void SoldiersParent::OnDestroy() { CrowdRequests::soldiersInPlay = 0; }

void SoldiersParent::RemoveSoldiersOffTheGround() {
  for (engine::Transform* child : transform().children())
    if (!ground.Contains(child->position()))
      if (auto* soldier = child->gameObject().GetComponent<Soldier>()) soldier->Die();
}

void SoldiersParent::Update() {
  glm::vec3 sum(0.0f);
  for (const engine::Transform* child : transform().children()) sum += child->position();
  const int count = transform().childCount();
  centre_ = count > 0 ? sum / static_cast<float>(count) : transform().position();
  // A soldier past the rim or below the level never comes back: it dies as at a subtractor, so a
  // crowd that walks away ends the game instead of leaving it running for ever.
  RemoveSoldiersOffTheGround();
  CrowdRequests::soldiersInPlay = transform().childCount();
  if (GameFlow::gameState == GameState::GAME && canCheckForGameover && transform().childCount() == 0)
    GameFlow::setGameoverDelegate.Raise();
  if (curPop < StoredPopLevel(world())) {
    CreatSold();
    curPop += 1;
  }
}

}  // namespace tc
