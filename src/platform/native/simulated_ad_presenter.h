#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/native/simulated_native_layer.h"

namespace engine {

class Text;
class World;

// Shows the simulated native layer's placeholders over the game as a phone shows its ads, on a
// canvas of its own above every other: a rewarded video fills the screen and counts its seconds
// down, then offers its close control; an interstitial dims the screen under a panel; a patch is
// a panel over the game; a banner lies along the bottom edge and an icon at the side. Each has a
// close control whose tap closes it through the layer, which then reports the close as a device
// would. The taps come through the scene's own touch routing, which sees this canvas on top; the
// game and the ad kit know nothing of it.
class SimulatedAdPresenter : public Component {
 public:
  // Above every canvas of the game.
  static constexpr int kSortingOrder = 1000;

  std::shared_ptr<SimulatedNativeLayer> layer;

  // The object name of the close control of a look ("adVideoClose", "adBannerClose", ...), by
  // which scripts tap it.
  static const char* CloseControlName(PlaceholderLook look);
  // The object name of the countdown label of a video.
  static constexpr const char* kCountdownName = "adVideoCountdown";
  // Makes the presenter's canvas, which outlives scene loads, for the layer.
  static SimulatedAdPresenter& Install(World& world, std::shared_ptr<SimulatedNativeLayer> layer);

 protected:
  void Update() override;

 private:
  struct View {
    std::int32_t param = 0;
    PlaceholderLook look = PlaceholderLook::Video;
    ObjectRef root;
    Ref<Text> countdown;  // videos only
    ObjectRef close;
  };

  View Build(const SimulatedNativeLayer::Placeholder& placeholder);
  void Refresh(const View& view) const;

  std::vector<View> views_;  // in show order, the latest on top
};

}  // namespace engine
