/*
 * Carries out a publisher button's action according to btnType. Press is reached through a click
 * handler bound in Start for UGUI, or through a ray cast in Update for COLLISION, while
 * ACCOMPANYING requests its advertisement from OnEnable without a press.
 */
#include "services/mox_btn.h"

#include "ads/mox_global.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "services/mox_tools.h"

namespace tc {

bool MOXBtn::ForThisBuild() const { return channel == Channel::NONE || channel == MOXGlobal::GetChannel(); }

void MOXBtn::RequestAd() const {
  MOXGlobal::StartAds().CallAds(key, [next = callBack] {
    if (!next.empty()) MOXGlobal::StartAds().CallAds(next);
  });
}

void MOXBtn::Press() {
  switch (btnType) {
    case BtnType::AGE:
    case BtnType::PRIVACY:
      // The notices belong to the service object, which is found by name; when it does not exist,
      // the press has no effect.
      if (engine::GameObject* tools = world().Find(MOXTools::kTemplateName))
        world().SendMessage(*tools, btnType == BtnType::AGE ? "ShowAgeAppropriateTips" : "ShowPrivacyPolicy");
      break;
    case BtnType::AD_CLICK_EVENT: RequestAd(); break;
    case BtnType::ACCOMPANYING: break;
    case BtnType::MORE_GAME: MOXGlobal::MoreGame(); break;
  }
}

void MOXBtn::Start() {
  if (!ForThisBuild()) {
    // Returning here leaves Press unbound, so a UI button kept visible for another channel does
    // not react through this component.
    gameObject().SetActive(isActive);
    return;
  }
  if (useType != UseType::UGUI) return;
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) button = &gameObject().AddComponent<engine::Button>();
  button->onClick.Subscribe<&MOXBtn::Press>(*this);
}

void MOXBtn::OnEnable() {
  // The channel is tested again because the early return in Start does not cover this request.
  if (btnType == BtnType::ACCOMPANYING && ForThisBuild()) RequestAd();
}

void MOXBtn::Update() {
  if (useType != UseType::COLLISION || !world().input().pointerWentDown()) return;
  const engine::Camera* camera = engine::Camera::Main(world());
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world());
  if (!camera || !physics) return;
  const engine::Ray ray = camera->ScreenPointToRay(world().input().pointerPosition());
  // Taps count whatever the channel: only the UI button is left out on other builds.
  if (const auto hit = physics->Raycast(ray.origin, ray.direction); hit && hit->object == gameObject().ref()) Press();
}

}  // namespace tc
