#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/random.h"
#include "platform/native/native_layer.h"
#include "platform/native/native_report.h"
#include "platform/native/simulated_ad_settings.h"

namespace engine {

// A desktop native ad layer that behaves like a device's: rewarded videos become ready a load time
// after their initialisation ("onAdReady"); a shown rewarded video plays a placeholder for a few
// seconds, reports "onAdComplete" and then closes; interstitials, banners, patches and icons show
// placeholders that report their close when the player (or the kit) closes them or after a
// timeout. Failures and fault presets come from the settings. It keeps its own real-time clock,
// advanced by the world's unscaled frame time, so a frozen game clock does not stop it.
class SimulatedNativeLayer : public NativeLayer {
 public:
  // What the layer shows for one handle.
  struct Placeholder {
    std::int32_t param = 0;
    std::string showMethod;  // the call that put it up ("showRewardVideo", ...)
  };

  explicit SimulatedNativeLayer(SimulatedAdSettings settings = {});

  bool present() const override { return true; }
  void Pump(World& world) override;

  // The placeholders on screen now, in the order they were shown.
  std::vector<Placeholder> placeholders() const;
  // The player closes the placeholder of that handle (a rewarded video closed early pays nothing).
  void ClosePlaceholder(std::int32_t param);
  // Seconds of real time the layer has run.
  double clock() const { return clock_; }

 protected:
  void OnCall(const NativeCall& call) override;
  std::string OnCallForText(const NativeCall& call) override;

 private:
  struct Format;
  struct Unit;
  struct Pending {
    double at;
    std::function<void()> action;
  };

  void Initialise(const Format& format, const NativeCall& call);
  void Show(const Format& format, std::int32_t param, const NativeCall& call);
  void Hide(std::int32_t param, bool reportClose);
  void PlayVideo(Unit& unit, std::int32_t param);
  void ReportClose(const Unit& unit, std::int32_t param);
  void ScheduleReady(std::int32_t param);
  bool ShouldFail(const NativeCall& call, std::int32_t param);
  void Post(std::string_view name, std::string_view code, std::int32_t param, double delaySeconds = 0.0);
  void After(double delaySeconds, std::function<void()> action);

  SimulatedAdSettings settings_;
  Random random_;
  double clock_ = 0.0;
  std::map<std::int32_t, Unit> units_;
  std::vector<Pending> pending_;  // in schedule order; run when due
  std::vector<NativeReport> outbox_;  // reports due, posted at the next pump
  World* pumping_ = nullptr;
  std::uint64_t showCounter_ = 0;
};

}  // namespace engine
