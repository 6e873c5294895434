#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace engine {
class GameObject;
}

namespace tc {

// Placeholder panels that play the part of native ads off the device: a native banner, a native
// interstitial, a native patch and a full-screen video, each showing a random placeholder picture.
// Closing the placeholder interstitial reports the close to the ad manager as the native side
// would, so interstitial callbacks and the game pause can be tried without a device. One set
// survives scene loads; a later copy removes itself.
class MOXTestAds : public engine::Component {
 public:
  // The name of the placeholder set's object; the banner switch sends it "CloseNativeBanner".
  static constexpr std::string_view kObjectName = "MOXTestAds";

  // Handle of the placeholder interstitial last shown.
  std::int32_t nowNativeInterstitialParam = 0;
  // The banner panel; carries a picture.
  engine::ObjectRef nativeBanner;
  // The interstitial panel; its child named "Panel" carries the picture.
  engine::ObjectRef nativeInterstitial;
  // The patch panel; carries a picture.
  engine::ObjectRef nativePatch;
  // The full-screen video panel; carries a picture.
  engine::ObjectRef fullVideo;
  // Placeholder picture names; the first four are used.
  std::vector<std::string> ads;

  // Shows the banner panel with a new picture; on a landscape screen it sits at the bottom centre,
  // 1000 x 150.
  void ShowNativeBanner();
  // Shows the interstitial panel with a new picture and remembers the handle for its close.
  void ShowNativeInterstitial(std::int32_t param);
  // Shows the patch panel with a new picture.
  void ShowNativePatch();
  // Shows the full-video panel with a new picture.
  void ShowFullVideo();
  // Hides the banner panel (also on the message "CloseNativeBanner").
  void CloseNativeBanner();
  // Hides the patch panel.
  void CloseNativePatch();
  // Hides the interstitial panel and reports its close to the ad manager.
  void CloseNativeInterstitial();
  // Writes the line "播放".
  void PlayVideo();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The panel behind the handle; a missing one is reported.
  engine::GameObject* Panel(engine::ObjectRef panel, std::string_view field) const;
  // Hides the panel, gives the picture holder a random placeholder picture, shows the panel.
  void Reshow(engine::GameObject& panel, engine::GameObject& pictureHolder);
  bool AnotherSetExists() const;
};

}  // namespace tc
