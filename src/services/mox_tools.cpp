#include "services/mox_tools.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tc {

namespace {

// The service object's canvas is drawn over every game screen.
constexpr int kCanvasOrder = 100;

}  // namespace

void MOXTools::RegisterTemplate(engine::World& world) {
  world.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<MOXTools>();
    // After MOXTools, so that the canvas fits itself with the blend MOXTools sets.
    root.AddComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
  });
  MOXToast::RegisterTemplate(world);
  RegisterNoticeTemplates(world);
}

void MOXTools::Awake() {
  // The template's object already carries the name; look past it for an earlier service object.
  gameObject().SetName("");
  if (world().Find(kTemplateName)) world().Destroy(gameObject());
  gameObject().SetName(std::string(kTemplateName));
  // The UI is laid out for a 1920-pixel long side; larger screens lean towards matching height.
  const engine::Device& device = world().device();
  const float longSide = static_cast<float>(std::max(device.screenWidth, device.screenHeight));
  if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>())
    scaler->matchWidthOrHeight = 1.0f - 1920.0f / longSide;
  world().DontDestroyOnLoad(gameObject());
  OnMessage("ShowPrivacyPolicy", [this](const std::string&) { ShowPrivacyPolicy(); });
  OnMessage("ShowAgeAppropriateTips", [this](const std::string&) { ShowAgeAppropriateTips(); });
}

void MOXTools::ShowPrivacyPolicy() { ShowNotice(privacyPolicy, privacyPolicyObj); }

void MOXTools::ShowAgeAppropriateTips() { ShowNotice(AgeAppropriateTips, AgeAppropriateTipsObj); }

void MOXTools::ShowNotice(const std::string& templateName, engine::ObjectRef& made) {
  if (!made) {
    engine::GameObject& notice = world().Instantiate(templateName);
    notice.transform().SetParent(&transform(), true);
    // It fills the service object's rectangle.
    auto* area = notice.GetComponent<engine::RectTransform>();
    area->SetAnchorMin({0.0f, 0.0f});
    area->SetAnchorMax({1.0f, 1.0f});
    area->SetSizeDelta({0.0f, 0.0f});
    area->SetAnchoredPosition({0.0f, 0.0f});
    made = notice.ref();
  }
  made->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  made->SetActive(true);
}

void MOXTools::Execute(std::function<void()> action, float intervalTime, std::string key, bool isOnce,
                       float dealyTime) {
  StartRoutine(AddEvent(std::move(action), intervalTime, std::move(key), isOnce, dealyTime));
}

engine::Routine MOXTools::AddEvent(std::function<void()> action, float intervalTime, std::string key, bool isOnce,
                                   float dealyTime) {
  co_await engine::WaitSeconds{dealyTime};
  if (eventPool.contains(key)) co_return;
  eventPool.set(key, MOXEventPool{0.0f, intervalTime, isOnce, std::move(action)});
}

void MOXTools::RemoveKey(const std::string& key) { eventPool.erase(key); }

void MOXTools::ShowToast(const std::string& msg, std::int32_t fontSize) {
  // Made at the centre of the screen, the toast keeps that placement under the service object.
  engine::GameObject& toast = world().Instantiate(Toast, {transform().position()});
  toast.transform().SetParent(&transform(), true);
  if (auto* label = toast.GetComponentInChildren<engine::Text>()) {
    label->text = msg;
    label->fontSize = fontSize;
    label->lineSpacing = static_cast<float>(fontSize);
  }
}

SwitchReply MOXTools::Request(const std::string& openId) const { return RequestSwitches(switchService, openId); }

void MOXTools::Update() {
  const float dt = world().time().unscaledDeltaTime;
  for (const std::string& key : eventPool.keys()) {
    MOXEventPool* entry = eventPool.find(key);
    if (!entry) continue;
    entry->time += dt;
    if (entry->time < entry->intervalTime) continue;
    entry->time = 0.0f;
    const bool once = entry->isOnce;
    // The action may add or remove entries, which moves the pool's storage: copy it out first.
    const std::function<void()> action = entry->action;
    if (once) eventPool.erase(key);
    action();
  }
}

}  // namespace tc
