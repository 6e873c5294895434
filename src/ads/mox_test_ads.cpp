#include "ads/mox_test_ads.h"

#include <algorithm>
#include <functional>

#include "ads/mox_ad_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {
namespace {

constexpr std::size_t kPicturesUsed = 4;

// The direct child of that name, or nullptr.
engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
  // Looks one level deep only; the first child with a matching name wins.
  for (engine::Transform* child : parent.transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

}  // namespace

void MOXTestAds::Awake() {
  OnMessage("CloseNativeBanner", [this](const std::string&) { CloseNativeBanner(); });
}

void MOXTestAds::Start() {
  // The duplicate test comes before DontDestroyOnLoad, so a surplus copy is never made persistent.
  if (AnotherSetExists()) {
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
}

bool MOXTestAds::AnotherSetExists() const {
  // A copy already on its way out does not count, so two copies that start in the same frame do
  // not remove each other.
  const std::function<bool(const engine::GameObject&)> isOther = [&](const engine::GameObject& object) {
    // An inactive object ends the search of its whole branch, so a set beneath it does not count.
    if (!object.activeInHierarchy()) return false;
    if (&object != &gameObject() && !object.isDestroyPending() && object.name() == kObjectName) return true;
    const auto& children = object.transform().children();
    return std::any_of(children.begin(), children.end(),
                       [&](const engine::Transform* child) { return isOther(child->gameObject()); });
  };
  // The walk starts at the roots and recurses through children, so a set nested under another
  // object is found too.
  const std::vector<engine::GameObject*> roots = world().Roots();
  return std::any_of(roots.begin(), roots.end(), [&](const engine::GameObject* root) { return isOther(*root); });
}

engine::GameObject* MOXTestAds::Panel(engine::ObjectRef panel, std::string_view field) const {
  engine::GameObject* object = panel.get();
  if (!object) engine::LogError("MOXTestAds: " + std::string(field) + " is not set");
  return object;
}

// The picture changes while the panel is hidden, so the old one is not seen switching. Without an
// image component or any names, the panel still reappears with the picture it had.
void MOXTestAds::Reshow(engine::GameObject& panel, engine::GameObject& pictureHolder) {
  panel.SetActive(false);
  // Caps the choice at the list's length: six names give 4 choices, two give 2, and none gives 0,
  // which skips the pick below.
  const std::size_t choices = std::min(ads.size(), kPicturesUsed);
  auto* picture = pictureHolder.GetComponent<engine::Image>();
  if (picture && choices > 0)
    picture->sprite = ads[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(choices)))];
  panel.SetActive(true);
}

void MOXTestAds::ShowNativeBanner() {
  engine::GameObject* banner = Panel(nativeBanner, "nativeBanner");
  if (!banner) return;
  banner->SetActive(false);
  const engine::Device& device = world().device();
  // Only a screen wider than it is high is laid out again; a portrait or square one keeps the
  // panel's existing anchors and size.
  if (auto* rect = banner->GetComponent<engine::RectTransform>(); rect && device.screenWidth > device.screenHeight) {
    rect->SetAnchorMin({0.5f, 0.0f});
    rect->SetAnchorMax({0.5f, 0.0f});
    rect->SetSizeDelta({1000.0f, 150.0f});
  }
  // The banner carries its own picture, so it is both panel and picture holder.
  Reshow(*banner, *banner);
}

void MOXTestAds::ShowNativeInterstitial(std::int32_t param) {
  // Stored before the panel checks, so the handle is the latest one requested even if nothing can
  // be shown.
  nowNativeInterstitialParam = param;
  engine::GameObject* interstitial = Panel(nativeInterstitial, "nativeInterstitial");
  if (!interstitial) return;
  engine::GameObject* picture = ChildNamed(*interstitial, "Panel");
  if (!picture) {
    engine::LogError("MOXTestAds: nativeInterstitial has no child named \"Panel\"");
    return;
  }
  Reshow(*interstitial, *picture);
}

void MOXTestAds::ShowNativePatch() {
  if (engine::GameObject* patch = Panel(nativePatch, "nativePatch")) Reshow(*patch, *patch);
}

void MOXTestAds::ShowFullVideo() {
  if (engine::GameObject* video = Panel(fullVideo, "fullVideo")) Reshow(*video, *video);
}

void MOXTestAds::CloseNativeBanner() {
  if (engine::GameObject* banner = Panel(nativeBanner, "nativeBanner")) banner->SetActive(false);
}

void MOXTestAds::CloseNativePatch() {
  if (engine::GameObject* patch = Panel(nativePatch, "nativePatch")) patch->SetActive(false);
}

void MOXTestAds::CloseNativeInterstitial() {
  if (engine::GameObject* interstitial = Panel(nativeInterstitial, "nativeInterstitial"))
    interstitial->SetActive(false);
  // The close is reported even when the panel is unset; a handle of 7 travels as the text "7".
  if (MOXAdManager* manager = world().FindObjectOfType<MOXAdManager>())
    world().SendMessage(manager->gameObject(), "NativeInterstitialClose", std::to_string(nowNativeInterstitialParam));
}

void MOXTestAds::PlayVideo() { engine::LogDebug("播放"); }

}  // namespace tc
