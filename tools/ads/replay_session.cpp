/*
 * Drives the ad kit through a world stepped by hand and turns what happens into output lines
 * stamped with unscaled time. Native calls and log lines arrive through callbacks set in the
 * constructor, while toasts and time-scale changes are found by comparing state after each step
 * and each event. Run loads the scene and takes one step before it feeds anything, because the
 * report tap needs the bridge object to exist by then.
 */
#include "replay_session.h"

#include "ads/call_back_info.h"
#include "ads/mox_bridge.h"
#include "ads/mox_global.h"
#include "ads/mox_init.h"
#include "platform/core/log.h"
#include "platform/native/recording_native_layer.h"
#include "platform/native/simulated_native_layer.h"
#include "platform/ui/text.h"
#include "report_tap.h"
#include "services/mox_toast.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

// The scene the replay loads first; scene banners of this name switch on.
constexpr const char* kSceneName = "Game";

std::shared_ptr<engine::NativeLayer> MakeNativeLayer(const ReplayOptions& options) {
  if (options.native == ReplayOptions::Native::Sim) return std::make_shared<engine::SimulatedNativeLayer>(options.simulated);
  return std::make_shared<engine::RecordingNativeLayer>();
}

engine::World::Settings WorldSettings(const ReplayOptions& options) {
  engine::World::Settings settings;
  settings.device = engine::Device::FromEnvironment();
  settings.resources = engine::Resources(options.assets);
  return settings;
}

engine::Json Arguments(const engine::NativeCall& call) {
  engine::Json args = engine::Json::array();
  // Each argument is a variant; visiting it appends the value it holds, so the array keeps the
  // order of the call.
  for (const engine::NativeArg& arg : call.args) std::visit([&](const auto& value) { args.push_back(value); }, arg);
  return args;
}

}  // namespace

ReplaySession::ReplaySession(const ReplayOptions& options, MOXAdEditor settings, std::ostream& out)
    : ReplaySession(options, std::move(settings), ReplayOutput(out)) {}

// The binding takes the world and the native layer, so both must stay declared before it in the
// class: members are built in declaration order.
ReplaySession::ReplaySession(const ReplayOptions& options, MOXAdEditor settings, ReplayOutput output)
    : options_(options),
      output_(std::move(output)),
      world_(WorldSettings(options)),
      native_(MakeNativeLayer(options)),
      binding_(world_, native_) {
  // Both callbacks are set before the kit is installed, so what it calls or logs during
  // installation is written too.
  native_->SetCallObserver([this](const engine::NativeCall& call) {
    output_.Line(Now(), {{"native", call.method}, {"args", Arguments(call)}});
  });
  engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
    output_.Line(Now(), {{"log", std::string(line)}});
  });
  // The replay's channel replaces the one in the settings, and logging is forced on because log
  // lines are part of the output.
  settings.channel = options.channel;
  settings.isLog = true;
  MOXInit::Install(world_, settings);
  world_.RegisterScene(0, kSceneName, [](engine::World&) {});
  lastTimeScale_ = world_.time().timeScale;
}

// The sink captures this session. Clearing it before the members are destroyed keeps later log
// lines from reaching a dead object.
ReplaySession::~ReplaySession() { engine::SetLogSink({}); }

void ReplaySession::Run(const std::vector<ReplayEvent>& events) {
  // Without a set stop time the run goes one second past the last event: a last event at 4.5 stops
  // it at 5.5, and an empty script at 1.0.
  const double stop = options_.until.value_or((events.empty() ? 0.0 : events.back().at) + 1.0);
  // Summed frame times can fall just short of a round value: ten steps of 0.1 make
  // 0.9999999999999999, and without this margin an event at 1.0 could wait one more frame.
  constexpr double kSameMoment = 1e-6;
  world_.LoadScene(0);
  // The first frame starts the kit, before the scene loads; events are fed between frames.
  world_.Step(options_.frameTime);
  if (options_.annotate) TapReports();
  Observe();
  size_t next = 0;
  for (;;) {
    // Due events are fed before the stop test, so an event exactly at the stop time still runs.
    // Observing after each one writes its effects before the next event is fed.
    for (; next < events.size() && events[next].at <= Now() + kSameMoment; ++next) {
      Feed(events[next]);
      Observe();
    }
    if (Now() + kSameMoment >= stop) break;
    world_.Step(options_.frameTime);
    Observe();
  }
}

void ReplaySession::Feed(const ReplayEvent& event) {
  using Kind = ReplayEvent::Kind;
  const std::string& key = event.text;
  switch (event.kind) {
    case Kind::Request: {
      if (options_.annotate) output_.Line(Now(), {{"request", key}});
      AdCallback callBack;
      // The key is captured by value, since the callback may run after this event's reference is
      // gone.
      if (event.callback) callBack = [this, key] { output_.Line(Now(), {{"callback", key}}); };
      MOXGlobal::StartAds().CallAds(key, std::move(callBack));
      break;
    }
    case Kind::Banner:
      if (options_.annotate) output_.Line(Now(), {{"banner", key}, {"show", event.show}});
      MOXGlobal::StartAds().CallRefreshBanner(key, event.show);
      break;
    case Kind::Report: engine::NativeReport{event.text, event.type, event.param, ""}.PostTo(world_); break;
    case Kind::TimeScale: world_.time().timeScale = static_cast<float>(event.timeScale); break;
    case Kind::Key: world_.input().QueueKeyDown(engine::KeyFromName(event.text)); break;
    case Kind::Ready: output_.Line(Now(), {{"ready", key}, {"value", MOXGlobal::IsRewardAdAvaliable(key)}}); break;
    case Kind::Toast: MOXGlobal::ShowToast(event.text); break;
    case Kind::Schedule: {
      auto fired = [this, key] { output_.Line(Now(), {{"fired", key}}); };
      const auto interval = static_cast<float>(event.interval);
      const auto delay = static_cast<float>(event.delay);
      if (event.once)
        MOXGlobal::ScheduleOnce(key, fired, interval, delay);
      else
        MOXGlobal::Schedule(key, fired, interval, delay);
      break;
    }
    case Kind::Cancel: MOXGlobal::CancelSchedule(key); break;
  }
}

void ReplaySession::TapReports() {
  engine::GameObject* bridge = world_.Find(MOXBridge::kObjectName);
  if (!bridge) return;
  // A report whose text does not decode is left out, and its error text is not written.
  bridge->AddComponent<ReportTap>().heard = [this](const std::string& name, const std::string& text) {
    std::string error;
    const std::optional<CallBackInfo> info = CallBackInfo::Decode(text, error);
    if (info) output_.Line(Now(), {{"report", name}, {"type", info->type}, {"param", info->param}});
  };
}

void ReplaySession::Observe() {
  if (!tools_) tools_ = world_.FindObjectOfType<MOXTools>();
  if (tools_) {
    // Toasts join the service object's children at the end, so the new ones are the unseen tail:
    // a look costs the toasts made since the last one, not every toast on screen.
    const engine::Transform& parent = tools_->transform();
    // Slot and generation together identify an object, so a new toast in a reused slot is not
    // taken for an old one.
    const auto seen = [&](int i) {
      const engine::ObjectRef ref = parent.GetChild(i).gameObject().ref();
      return seenToasts_.contains({ref.slot(), ref.generation()});
    };
    // With five children of which the first three are seen, this walks from 5 back to 3 and the
    // loop below visits 3 and 4.
    int first = parent.childCount();
    while (first > 0 && !seen(first - 1)) --first;
    for (int i = first; i < parent.childCount(); ++i) {
      const engine::GameObject& child = parent.GetChild(i).gameObject();
      // Children that are not toasts are marked as well, so they end the next backward walk
      // instead of being examined again.
      seenToasts_.insert({child.ref().slot(), child.ref().generation()});
      if (!child.GetComponent<MOXToast>()) continue;
      if (const auto* label = child.GetComponentInChildren<engine::Text>())
        output_.Line(Now(), {{"toast", label->text}, {"fontSize", label->fontSize}});
    }
  }
  // Only the value at the moment of the look counts: a scale changed and restored between two
  // looks leaves no line.
  if (world_.time().timeScale != lastTimeScale_) {
    lastTimeScale_ = world_.time().timeScale;
    output_.Line(Now(), {{"timeScale", lastTimeScale_}});
  }
}

}  // namespace tc
