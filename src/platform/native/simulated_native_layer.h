#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/random.h"
#include "platform/native/native_layer.h"
#include "platform/native/simulated_ad_settings.h"

namespace engine {

// One ad format as the simulated layer treats it (its table lives with the layer's code).
struct SimulatedAdFormat;

// How a phone shows an ad of a format: a rewarded video over the whole screen, an interstitial
// over the whole screen with a panel, a banner along the bottom edge, a patch as a panel over the
// game, a floating icon at the side.
enum class PlaceholderLook { Video, Interstitial, Banner, Patch, Icon };

// A desktop native ad layer that behaves like a device's: rewarded videos become ready a load time
// after their initialisation ("onAdReady"); a shown rewarded video plays a placeholder for a few
// seconds, reports "onAdComplete" and then closes (or, when the player closes videos, waits for
// that close), and loads again; interstitials, banners,
// patches and icons show placeholders that report their close ("onAdClose") when the player or
// the kit closes them, or after a timeout. Showing a handle that was never initialised, or a video
// that is not ready, reports "onAdFailed"; so do the failures and fault presets of the settings.
// Its clock runs on the world's real frame time, so a frozen game clock does not stop it.
class SimulatedNativeLayer : public NativeLayer {
 public:
  // What the layer shows for one handle.
  struct Placeholder {
    std::int32_t param = 0;
    std::string showMethod;  // the call that put it up ("showRewardVideo", ...)
    PlaceholderLook look = PlaceholderLook::Video;

    bool operator==(const Placeholder&) const = default;
  };

  explicit SimulatedNativeLayer(SimulatedAdSettings settings = {});

  bool present() const override { return true; }
  void Pump(World& world) override;

  // The placeholders on screen now, in the order they were shown.
  std::vector<Placeholder> placeholders() const;
  // The player closes the placeholder of that handle; a video closed early pays nothing.
  void ClosePlaceholder(std::int32_t param);
  // Real seconds until the placeholder of that handle ends by itself (a video's end, an
  // interstitial's or banner's timeout); 0 once that has passed, when it never comes, or when
  // nothing of that handle is shown.
  double secondsLeft(std::int32_t param) const;
  // Real seconds the layer has run.
  double clock() const { return clock_; }

 protected:
  void OnCall(const NativeCall& call) override;
  std::string OnCallForText(const NativeCall&) override { return {}; }

 private:
  using Format = SimulatedAdFormat;
  struct Unit {
    const Format* format = nullptr;
    bool ready = false;            // videos: loaded and waiting to be shown
    bool shown = false;            // a placeholder is up
    bool finished = false;         // videos: played to the end, waiting for the player's close
    double endsAt = 0.0;           // the layer's clock when the placeholder ends by itself; 0: never
    std::uint64_t showNumber = 0;  // which show is up; a timeout of an earlier one does nothing
  };

  void Initialise(const Format& format, const NativeCall& call);
  void Show(const Format& format, const NativeCall& call);
  void Hide(std::int32_t param);
  void FinishVideo(std::int32_t param);
  void Load(std::int32_t param);
  bool ShouldFail(const NativeCall& call);
  void Fail(const Format& format, std::int32_t param, double delaySeconds);
  void ReportClose(const Format& format, std::int32_t param);
  // Runs the action once the layer's clock has advanced by the delay (at the next pump for 0).
  void After(double delaySeconds, std::function<void(World&)> action);
  void Report(std::string name, const Format& format, std::int32_t param, double delaySeconds = 0.0);

  SimulatedAdSettings settings_;
  Random random_;
  double clock_ = 0.0;
  std::map<std::int32_t, Unit> units_;
  // Actions by the clock time they are due; those due at the same time keep their schedule order.
  std::multimap<double, std::function<void(World&)>> pending_;
  std::uint64_t lastShowNumber_ = 0;
};

}  // namespace engine
