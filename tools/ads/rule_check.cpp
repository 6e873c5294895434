#include "rule_check.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "ads/mox_editor_tools.h"
#include "ads/placement_fault.h"
#include "platform/core/json.h"

namespace tc {
namespace {

using Type = TimelineEntry::Type;

constexpr std::int32_t kShowRole = 1;

// Six significant digits without trailing zeros, so 30.0 reads "30" and 2.50 reads "2.5" in the
// messages.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// What a placement shows when its show key is requested; "" for a placement without one.
std::string KindOf(const AdData& ad) {
  return ad.showKey.empty() ? "" : ShowKindOf(MOXEditorTools::GetTyep(ad.adType, kShowRole));
}

bool RefreshesItself(const AdData& ad) { return ad.isRefresh || ad.isBannerRefreshForScene; }

void CheckInterstitial(const StoreRules& rules, const AdData& ad, std::vector<Finding>& findings) {
  const double gap = rules.interstitialGapSeconds.value;
  // With a gap of 30, a missing cool-down is reported, a CDTime of 20 is reported as too short,
  // and 30 passes. A gap of 0 lets a placement without a cool-down pass.
  if (!ad.isCD && gap > 0.0)
    findings.push_back({"interstitialGapSeconds", ad.showKey, "", std::nullopt,
                        "no cool-down: two requests can show it back to back",
                        "set isCD and a CDTime of at least " + Number(gap)});
  else if (ad.isCD && ad.CDTime < gap)
    findings.push_back({"interstitialGapSeconds", ad.showKey, "", std::nullopt,
                        "cool-down of " + std::to_string(ad.CDTime) + " s is shorter than the least gap of " +
                            Number(gap) + " s",
                        "raise CDTime to at least " + Number(gap)});
  // Tested apart from the length, so a long enough CDTime is still reported when stopCDTime is
  // set, and a short one gives two findings.
  if (ad.isCD && ad.stopCDTime && gap > 0.0)
    findings.push_back({"interstitialGapSeconds", ad.showKey, "", std::nullopt,
                        "stopCDTime ends the cool-down after its first show", "clear stopCDTime"});
  if (rules.noInterstitialOnStartOrLeave.value && RefreshesItself(ad))
    findings.push_back({"noInterstitialOnStartOrLeave", ad.showKey, "", std::nullopt,
                        "it shows by itself, on whatever screen is up, the start screen included",
                        "clear isRefresh and isBannerRefreshForScene"});
}

void CheckRefreshing(const StoreRules& rules, const AdData& ad, std::vector<Finding>& findings) {
  if (!ad.isRefresh) return;
  // Parsed rules hold at least 1 here, which keeps the division in the advice finite.
  const int most = rules.refreshesPerMinute.value;
  // A refreshTime of 0 or less counts as too often and is tested first, before the division. With
  // 2 a minute allowed, 30 s gives exactly 2 and passes, while 29 s gives about 2.07 and is
  // reported. The advice rounds up, so a limit of 7 suggests 9 s rather than 8.57.
  if (ad.refreshTime <= 0 || 60.0 / ad.refreshTime > most)
    findings.push_back({"refreshesPerMinute", ad.showKey, "", std::nullopt,
                        "refreshTime " + std::to_string(ad.refreshTime) + " s refreshes it more than " +
                            std::to_string(most) + " times a minute",
                        "raise refreshTime to at least " + Number(std::ceil(60.0 / most))});
}

}  // namespace

std::vector<Finding> CheckPlacements(const StoreRules& rules, const std::vector<AdData>& placements,
                                     const MOXAdEditor& settings) {
  std::vector<Finding> findings;
  bool anyBanner = false;
  for (const AdData& ad : placements) {
    // Whatever the store asks, a placement that can never show is a broken set.
    if (const std::optional<PlacementFault> fault = NeverShows(ad))
      findings.push_back({"placementNeverShows", ad.showKey, "", std::nullopt, fault->problem, fault->change});
    const std::string kind = KindOf(ad);
    if (kind == "interstitial") CheckInterstitial(rules, ad, findings);
    if (kind == "banner" || kind == "native") {
      anyBanner = true;
      CheckRefreshing(rules, ad, findings);
    }
    if (kind == "rewarded" && rules.rewardedOnRequestOnly.value && RefreshesItself(ad))
      findings.push_back({"rewardedOnRequestOnly", ad.showKey, "", std::nullopt,
                          "it shows by itself, without the player asking for it",
                          "clear isRefresh and isBannerRefreshForScene"});
  }
  const int most = rules.refreshesPerMinute.value;
  if (anyBanner && settings.isRefresh &&
      (settings.setBannerIntervalTime <= 0.0f || 60.0 / settings.setBannerIntervalTime > most))
    findings.push_back({"refreshesPerMinute", "", "setBannerIntervalTime", std::nullopt,
                        "a banner interval of " + Number(settings.setBannerIntervalTime) + " s re-shows the banner more than " +
                            std::to_string(most) + " times a minute",
                        "raise setBannerIntervalTime to at least " + Number(std::ceil(60.0 / most))});
  return findings;
}

std::vector<Finding> CheckTimeline(const StoreRules& rules, const Timeline& timeline) {
  std::vector<Finding> findings;
  // Points into the timeline's own entries, which stay in place during the walk.
  const TimelineEntry* lastInterstitial = nullptr;
  std::map<std::string, int> closes;
  std::map<std::string, bool> reportedCloses;
  for (const TimelineEntry& e : timeline.entries) {
    if (e.type == Type::Closed) {
      // Only closes by the player count towards the limit; a banner closed by anything else leaves
      // the count alone.
      if ((e.kind == "banner" || e.kind == "native") && e.by == "player") ++closes[e.key];
      continue;
    }
    if (e.type != Type::Show) continue;
    if (e.kind == "interstitial") {
      // The comparison is strict, so a show exactly at the end of the quiet time passes.
      if (e.t < rules.quietStartSeconds.value)
        findings.push_back({"quietStartSeconds", e.key, "", e.t,
                            "interstitial shown " + Number(e.t) + " s into the session",
                            "hold its first requests (isFirst false, a delay, or a cool-down) until " +
                                Number(rules.quietStartSeconds.value) + " s"});
      if (rules.noInterstitialOnStartOrLeave.value && e.t < timeline.startScreenUntil)
        findings.push_back({"noInterstitialOnStartOrLeave", e.key, "", e.t, "interstitial shown on the start screen",
                            "request it only once the player has left the start screen"});
      // The gap holds across all interstitial keys, and the first show has nothing to be measured
      // against.
      if (lastInterstitial && e.t - lastInterstitial->t < rules.interstitialGapSeconds.value)
        findings.push_back({"interstitialGapSeconds", e.key, "", e.t,
                            "interstitial shown " + Number(e.t - lastInterstitial->t) + " s after \"" +
                                lastInterstitial->key + "\"",
                            "keep " + Number(rules.interstitialGapSeconds.value) +
                                " s between interstitials: a longer cool-down, or fewer keys of this kind"});
      // Moves on even after a show that came too soon. With a gap of 30 and shows at 40, 65 and
      // 100, the one at 65 is reported, and the one at 100 is 35 s after it and passes.
      lastInterstitial = &e;
    }
    if (e.kind == "rewarded" && rules.rewardedOnRequestOnly.value && !e.requested)
      findings.push_back({"rewardedOnRequestOnly", e.key, "", e.t, "rewarded video shown without the player's request",
                          "take it out of refreshes and banner switches"});
    // With a limit of 2, the first show after the second close is reported. Later shows of that
    // key stay silent, so a key gives at most one such finding.
    if ((e.kind == "banner" || e.kind == "native") && closes[e.key] >= rules.bannerClosesPerSession.value &&
        !reportedCloses[e.key]) {
      reportedCloses[e.key] = true;
      findings.push_back({"bannerClosesPerSession", e.key, "", e.t,
                          "shown again after the player closed it " + std::to_string(closes[e.key]) + " times",
                          "stop re-showing a banner the player keeps closing (switch it off after " +
                              std::to_string(rules.bannerClosesPerSession.value) + " closes)"});
    }
  }
  for (size_t minute = 0; minute < timeline.minutes.size(); ++minute) {
    const auto count = [&](const char* kind) {
      // The timeline is const, so a kind with no shows in this minute is looked up with find and
      // counts as 0.
      const auto found = timeline.minutes[minute].find(kind);
      return found == timeline.minutes[minute].end() ? 0 : found->second;
    };
    // Banners and natives share one limit: with 4 allowed, 3 banners and 2 natives in minute 2
    // make 5, reported at 120 s.
    const int refreshes = count("banner") + count("native");
    if (refreshes > rules.refreshesPerMinute.value)
      findings.push_back({"refreshesPerMinute", "", "", static_cast<double>(minute) * 60.0,
                          std::to_string(refreshes) + " native and banner shows in minute " + std::to_string(minute),
                          "at most " + std::to_string(rules.refreshesPerMinute.value) +
                              ": a longer banner interval or cool-downs on the native placements"});
  }
  return findings;
}

void WriteFindings(const std::vector<Finding>& findings, std::ostream& out) {
  for (const Finding& f : findings) {
    // The ordered type keeps the members in the order they are added, so the rule comes first on
    // each line.
    engine::OrderedJson line{{"rule", f.rule}};
    if (!f.placement.empty()) line["placement"] = f.placement;
    if (!f.setting.empty()) line["setting"] = f.setting;
    // Tests whether a moment is set, not its value, so a finding at 0 s keeps its "at". Rounding
    // to milliseconds turns 12.34567 into 12.346.
    if (f.at) line["at"] = std::round(*f.at * 1000.0) / 1000.0;
    line["problem"] = f.problem;
    line["change"] = f.change;
    out << engine::JsonText(line) << '\n';
  }
}

}  // namespace tc
