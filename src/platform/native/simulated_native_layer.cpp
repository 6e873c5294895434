#include "platform/native/simulated_native_layer.h"

#include <algorithm>
#include <array>

#include "platform/core/world.h"
#include "platform/native/native_report.h"

namespace engine {

// How the layer treats one ad format: the methods that initialise, show and close it, the type
// code its reports carry, and how its placeholder behaves.
struct SimulatedAdFormat {
  // The kind chooses the duration setting and how a show ends. Only a Video has to load first and
  // reports a completion; only a Banner can stay up without a timeout, when bannerSeconds is 0.
  enum class Kind { Video, Interstitial, Banner };
  std::string_view init;
  std::string_view show;
  std::string_view close;  // empty: only the player or the timeout closes it
  std::string_view code;
  Kind kind;
  PlaceholderLook look;
};

namespace {

using Format = SimulatedAdFormat;
using Kind = SimulatedAdFormat::Kind;
using Look = PlaceholderLook;

// Banners of every kind report on the banner code "60"; patches and icons on the patch code "80".
constexpr std::array<Format, 13> kFormats{{
    {"initBanner", "showBanner", "closeBanner", "60", Kind::Banner, Look::Banner},
    {"initInterstitialAd", "showInterstitialAd", "", "30", Kind::Interstitial, Look::Interstitial},
    {"initRewardVideo", "showRewardVideo", "", "40", Kind::Video, Look::Video},
    {"initNativeBanner", "showNativeBanner", "closeNativeBanner", "60", Kind::Banner, Look::Banner},
    {"initNativeInterstitialAd", "showNativeInterstitialAd", "closeNativeInterstitialAd", "61", Kind::Interstitial,
     Look::Interstitial},
    {"initNativePatch", "showNativePatch", "closeNativePatch", "80", Kind::Banner, Look::Patch},
    {"initSpecAd", "showSpecAd", "", "30", Kind::Interstitial, Look::Interstitial},
    {"initFullVideo", "showFullVideo", "", "30", Kind::Interstitial, Look::Interstitial},
    {"initWaterFallBannerAd", "showWaterFallBannerAd", "closeWaterFallBannerAd", "60", Kind::Banner, Look::Banner},
    {"initWaterFallInterstitialAd", "showWaterFallInterstitialAd", "", "120", Kind::Interstitial, Look::Interstitial},
    {"initWaterFallRewardAd", "showWaterFallRewardAd", "", "140", Kind::Video, Look::Video},
    {"initWaterFallFloatIconAd", "showWaterFallFloatIconAd", "closeWaterFallFloatIconAd", "80", Kind::Banner,
     Look::Icon},
    {"initWaterFallPatchAd", "showWaterFallPatchAd", "closeWaterFallPatchAd", "80", Kind::Banner, Look::Patch},
}};

// The field is a pointer to the table column to search, such as &Format::show. The result points
// into the constant table, so units can keep it, and equal pointers mean the same row.
template <class Field>
const Format* FindFormat(std::string_view method, Field field) {
  const auto it = std::find_if(kFormats.begin(), kFormats.end(), [&](const Format& f) { return f.*field == method; });
  return it == kFormats.end() ? nullptr : &*it;
}

// The handle of a call: its int argument (shows and closes have one; initialisations end with it
// and the limit).
std::int32_t HandleOf(const NativeCall& call, std::size_t index) {
  if (index >= call.args.size()) return 0;
  const auto* handle = std::get_if<std::int32_t>(&call.args[index]);
  return handle ? *handle : 0;
}

constexpr double kSameMoment = 1e-9;

}  // namespace

SimulatedNativeLayer::SimulatedNativeLayer(SimulatedAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

void SimulatedNativeLayer::OnCall(const NativeCall& call) {
  if (const Format* format = FindFormat(call.method, &Format::init)) Initialise(*format, call);
  else if (const Format* shown = FindFormat(call.method, &Format::show)) Show(*shown, call);
  else if (FindFormat(call.method, &Format::close)) Hide(HandleOf(call, 0));
}

void SimulatedNativeLayer::Pump(World& world) {
  clock_ += world.time().unscaledDeltaTime;
  // Actions may schedule more; those due now run in this pump too, in time and then schedule order.
  for (;;) {
    const auto due = pending_.begin();
    if (due == pending_.end() || due->first > clock_ + kSameMoment) break;
    const std::function<void(World&)> action = std::move(due->second);
    pending_.erase(due);
    action(world);
  }
}

std::vector<SimulatedNativeLayer::Placeholder> SimulatedNativeLayer::placeholders() const {
  std::vector<std::pair<std::uint64_t, Placeholder>> shown;
  for (const auto& [param, unit] : units_)
    if (unit.shown) shown.push_back({unit.showNumber, {param, std::string(unit.format->show), unit.format->look}});
  std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Placeholder> result;
  for (auto& entry : shown) result.push_back(std::move(entry.second));
  return result;
}

void SimulatedNativeLayer::ClosePlaceholder(std::int32_t param) { Hide(param); }

double SimulatedNativeLayer::secondsLeft(std::int32_t param) const {
  const auto unit = units_.find(param);
  if (unit == units_.end() || !unit->second.shown || unit->second.endsAt <= 0.0) return 0.0;
  return std::max(0.0, unit->second.endsAt - clock_);
}

void SimulatedNativeLayer::Initialise(const Format& format, const NativeCall& call) {
  // (ad id, open id, param, limit)
  const std::int32_t param = HandleOf(call, 2);
  units_[param] = Unit{&format};
  if (ShouldFail(call)) Fail(format, param, 0.0);
  else if (format.kind == Kind::Video) Load(param);
}

void SimulatedNativeLayer::Show(const Format& format, const NativeCall& call) {
  const std::int32_t param = HandleOf(call, 0);
  const auto unit = units_.find(param);
  // Both the handle and the row must match: a handle initialised with initBanner is unknown to
  // showNativeBanner, although both report on code 60.
  const bool known = unit != units_.end() && unit->second.format == &format;
  if (!known || ShouldFail(call)) {
    Fail(format, param, settings_.fault == SimulatedFault::LateFailure ? settings_.lateFailureSeconds : 0.0);
    return;
  }
  Unit& shown = unit->second;
  if (format.kind == Kind::Video && !shown.ready) {
    Fail(format, param, 0.0);
    return;
  }
  shown.ready = false;
  shown.shown = true;
  shown.showNumber = ++lastShowNumber_;
  Report("onAdShow", format, param);

  // The timeout stays queued even if the placeholder is closed early, so it carries its show's
  // number. If show 3 is closed and the handle is shown again as 4, the timeout of 3 finds 4 and
  // does nothing.
  const std::uint64_t showNumber = shown.showNumber;
  const double lasts = format.kind == Kind::Video          ? settings_.videoSeconds
                       : format.kind == Kind::Interstitial ? settings_.interstitialSeconds
                                                           : settings_.bannerSeconds;
  shown.finished = false;
  shown.endsAt = 0.0;
  if (format.kind == Kind::Banner && lasts <= 0.0) return;
  shown.endsAt = clock_ + lasts;
  After(lasts, [this, param, showNumber](World&) {
    const Unit& current = units_[param];
    if (!current.shown || current.showNumber != showNumber) return;
    if (current.format->kind == Kind::Video) FinishVideo(param);
    else Hide(param);
  });
}

// Runs when the playing time is over. If the player closes videos, the unit stays shown and is
// marked finished, leaving the close and the next load to Hide; otherwise both are dealt with
// here.
void SimulatedNativeLayer::FinishVideo(std::int32_t param) {
  Unit& unit = units_[param];
  const Format& format = *unit.format;
  if (settings_.playerClosesVideos) {
    unit.finished = true;
    if (settings_.fault != SimulatedFault::RewardAfterClose) Report("onAdComplete", format, param);
    return;
  }
  unit.shown = false;
  // Both reports are queued for the same moment, so the order of these calls is the order in which
  // they are posted.
  if (settings_.fault == SimulatedFault::RewardAfterClose) {
    ReportClose(format, param);
    Report("onAdComplete", format, param);
  } else {
    Report("onAdComplete", format, param);
    ReportClose(format, param);
  }
  Load(param);
}

// Common end for the kit's close call, the player's close and the timeout. The shown check makes a
// repeated close do nothing, and a video closed before its end is not finished, so it gets no
// completion report.
void SimulatedNativeLayer::Hide(std::int32_t param) {
  const auto unit = units_.find(param);
  if (unit == units_.end() || !unit->second.shown) return;
  Unit& closed = unit->second;
  closed.shown = false;
  ReportClose(*closed.format, param);
  // The RewardAfterClose preset held back the reward of a finished video until now.
  if (closed.finished && settings_.fault == SimulatedFault::RewardAfterClose)
    Report("onAdComplete", *closed.format, param);
  closed.finished = false;
  if (closed.format->kind == Kind::Video) Load(param);
}

void SimulatedNativeLayer::Load(std::int32_t param) {
  if (settings_.fault == SimulatedFault::NoFill) return;
  const Format* format = units_[param].format;
  After(settings_.loadSeconds, [this, param, format](World& world) {
    Unit& unit = units_[param];
    // A newer initialisation of the handle has its own load.
    if (unit.format != format || unit.shown) return;
    unit.ready = true;
    NativeReport{"onAdReady", std::string(format->code), std::to_string(param), ""}.PostTo(world);
  });
}

bool SimulatedNativeLayer::ShouldFail(const NativeCall& call) {
  if (settings_.fault == SimulatedFault::NoFill || settings_.fault == SimulatedFault::LateFailure) {
    if (FindFormat(call.method, &Format::show)) return true;
  }
  // A call with one argument carries the handle first, other calls third, so showBanner with 12
  // gives "showBanner:12".
  const std::string withHandle = call.method + ":" + std::to_string(HandleOf(call, call.args.size() == 1 ? 0 : 2));
  for (const std::string& failing : settings_.failingCalls)
    if (failing == call.method || failing == withHandle) return true;
  // The draw comes last and only for shows with a positive rate, so other calls leave the seeded
  // sequence where it was.
  return FindFormat(call.method, &Format::show) && settings_.failureRate > 0.0f &&
         random_.Value() < settings_.failureRate;
}

void SimulatedNativeLayer::Fail(const Format& format, std::int32_t param, double delaySeconds) {
  Report("onAdFailed", format, param, delaySeconds);
}

// The callers have already cleared the shown flag, so NoClose silences the report while the
// placeholder still goes.
void SimulatedNativeLayer::ReportClose(const Format& format, std::int32_t param) {
  if (settings_.fault == SimulatedFault::NoClose) return;
  Report("onAdClose", format, param);
  if (settings_.fault == SimulatedFault::CloseTwice) Report("onAdClose", format, param);
}

void SimulatedNativeLayer::After(double delaySeconds, std::function<void(World&)> action) {
  pending_.emplace(clock_ + delaySeconds, std::move(action));
}

void SimulatedNativeLayer::Report(std::string name, const Format& format, std::int32_t param, double delaySeconds) {
  NativeReport report{std::move(name), std::string(format.code), std::to_string(param), ""};
  After(delaySeconds, [report = std::move(report)](World& world) { report.PostTo(world); });
}

}  // namespace engine
