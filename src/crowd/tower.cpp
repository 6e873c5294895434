#include "crowd/tower.h"

#include "flow/core/game_flow.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace tc {

void Tower::Start() {
  for (int i = 0; i < cylinderCount(); ++i) {
    engine::GameObject& cylinder = cylindersParent->transform().GetChild(i).gameObject();
    cylinder.GetComponent<engine::MeshRenderer>()->material->color = litColor;
    cylinder.SetActive(false);
  }
}

void Tower::Update() {
  if (!timerEnabled) return;
  if (timer >= kIdleSeconds) CompleteLevel();
  else timer += world().time().deltaTime;
}

void Tower::IncreaseTower() {
  if (!GameFlow::IsGame()) return;
  towerBonusEvent->RaiseEvent();
  // Every arrival restarts the idle timer.
  timerEnabled = true;
  timer = 0.0f;
  // Arrivals beyond the last cylinder (possible while no screen answers the request) light
  // nothing instead of reaching past the cylinder list.
  if (currentCylinderIndex < cylinderCount())
    cylindersParent->transform().GetChild(currentCylinderIndex).gameObject().SetActive(true);
  ++currentCylinderIndex;
  if (currentCylinderIndex >= cylinderCount()) CompleteLevel();
}

int Tower::cylinderCount() const { return cylindersParent->transform().childCount(); }

void Tower::CompleteLevel() {
  timerEnabled = false;
  GameFlow::setLevelCompleteDelegate.Raise(kStars);
  confettiParticles->Play();
}

}  // namespace tc
