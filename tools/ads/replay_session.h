#pragma once
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "ads/mox_ad_editor.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "replay_event.h"
#include "replay_options.h"
#include "replay_output.h"

namespace tc {

class MOXTools;

// Runs the ad kit as the game would, on a world stepped without a window, feeds a script's events
// at their times and writes every decision: native calls, callbacks, log lines, toasts, time-scale
// changes, readiness answers and scheduled firings.
class ReplaySession {
 public:
  // The settings as read; the session logs on.
  ReplaySession(const ReplayOptions& options, MOXAdEditor settings, std::ostream& out);
  ReplaySession(const ReplayOptions& options, MOXAdEditor settings, ReplayOutput output);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Starts the kit, steps until the stop time and feeds the events (in time order) as their time comes.
  void Run(const std::vector<ReplayEvent>& events);

 private:
  double Now() const { return world_.time().unscaledTime; }
  void Feed(const ReplayEvent& event);
  // Writes the toasts made and the time-scale change since the last look.
  void Observe();
  // Writes the native layer's reports from now on.
  void TapReports();

  ReplayOptions options_;
  ReplayOutput output_;
  engine::World world_;
  std::shared_ptr<engine::NativeLayer> native_;
  engine::NativeBinding binding_;
  engine::Ref<MOXTools> tools_;
  std::set<std::pair<std::uint32_t, std::uint32_t>> seenToasts_;
  float lastTimeScale_ = 1.0f;
};

}  // namespace tc
