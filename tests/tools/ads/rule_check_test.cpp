#include "rule_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ad_asset_loader.h"
#include "ads/enum_names.h"

namespace tc {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Type = TimelineEntry::Type;

// Rules with round values: 30 s between interstitials, none in the first 20 s, 4 refreshes a
// minute, 2 banner closes.
StoreRules Rules() {
  StoreRules rules;
  rules.interstitialGapSeconds = {30.0, "gap"};
  rules.quietStartSeconds = {20.0, "start"};
  rules.refreshesPerMinute = {4, "refresh"};
  rules.bannerClosesPerSession = {2, "closes"};
  rules.rewardedOnRequestOnly = {true, "rewarded"};
  rules.noInterstitialOnStartOrLeave = {true, "screens"};
  return rules;
}

// A text that doesn't parse fails the test and gives back a default AdData, so the caller carries
// on instead of reading an empty optional.
AdData Placement(const std::string& json) {
  std::string error;
  const std::optional<AdAssetFile> asset = AdAssetLoader::ParseAdAsset(json, "test.json", error);
  EXPECT_TRUE(asset) << error;
  return asset ? asset->data : AdData{};
}

// "rule placement-or-setting" per finding.
std::vector<std::string> Named(const std::vector<Finding>& findings) {
  // Placement and setting are simply joined, as the findings expected here fill only one of them.
  // Each finding must also explain the problem and name a change.
  std::vector<std::string> named;
  for (const Finding& f : findings) {
    EXPECT_FALSE(f.problem.empty());
    EXPECT_FALSE(f.change.empty());
    named.push_back(f.rule + " " + f.placement + f.setting);
  }
  return named;
}

// The interval counts only while isRefresh is on, so both are set together.
MOXAdEditor RefreshingBanners(float interval) {
  MOXAdEditor settings;
  settings.isRefresh = true;
  settings.setBannerIntervalTime = interval;
  return settings;
}

TEST(CheckPlacements, EachBrokenRuleIsFoundWithThePlacementOrSettingToChange) {
  const struct {
    const char* placement;
    float bannerInterval;
    std::vector<std::string> found;
  } cases[] = {
      {R"({"type": "AdData", "adType": "initInterstitialAd", "showKey": "pat"})", 30.0f,
       {"interstitialGapSeconds pat"}},
      {R"({"type": "AdData", "adType": "initNativeInterstitialAd", "showKey": "nat", "isCD": true, "CDTime": 10})",
       30.0f, {"interstitialGapSeconds nat"}},
      {R"({"type": "AdData", "adType": "initFallsInterstitial", "showKey": "nat", "isCD": true, "CDTime": 40,
           "stopCDTime": true})", 30.0f, {"interstitialGapSeconds nat"}},
      {R"({"type": "AdData", "adType": "initInterstitialVideoAd", "showKey": "cp", "isCD": true, "CDTime": 60,
           "isRefresh": true, "refreshTime": 90})", 30.0f, {"noInterstitialOnStartOrLeave cp"}},
      {R"({"type": "AdData", "adType": "initNativeBanner", "showKey": "flo", "isRefresh": true, "refreshTime": 10})",
       30.0f, {"refreshesPerMinute flo"}},
      {R"({"type": "AdData", "adType": "initBanner", "showKey": "ban"})", 5.0f, {"refreshesPerMinute setBannerIntervalTime"}},
      {R"({"type": "AdData", "adType": "initRewardVideo", "showKey": "video", "isBannerRefreshForScene": true,
           "sceneName": "Game"})", 30.0f, {"rewardedOnRequestOnly video"}},
      {R"({"type": "AdData", "adType": "initBanner", "showKey": "ban", "isFirst": false, "isInterval": true})", 30.0f,
       {"placementNeverShows ban"}},
      {R"({"type": "AdData", "adType": "initRewardVideo", "showKey": "video", "isInterval": true, "interval": -2})",
       30.0f, {"placementNeverShows video"}},
      // The counting that works: an interval of 0 without first-time lock shows every request.
      {R"({"type": "AdData", "adType": "initBanner", "showKey": "ban", "isInterval": true})", 30.0f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    EXPECT_EQ(Named(CheckPlacements(Rules(), {Placement(c.placement)}, RefreshingBanners(c.bannerInterval))), c.found);
  }
}

// Sits right on the limits to show that they are inclusive: a cool-down of 30 s equals the gap,
// and 60 / 15 = 4 refreshes equals the most allowed. The patch placement has no cool-down and
// still passes, so the gap rule doesn't apply to it.
TEST(CheckPlacements, ASetThatKeepsTheRulesPasses) {
  const std::vector<AdData> placements = {
      Placement(R"({"type": "AdData", "adType": "initBanner", "showKey": "ban"})"),
      Placement(R"({"type": "AdData", "adType": "initNativeBannerTemplate", "showKey": "flo", "isRefresh": true,
                    "refreshTime": 15})"),
      Placement(R"({"type": "AdData", "adType": "initNativeInterstitialAd", "showKey": "nat", "isFirst": false,
                    "isCD": true, "CDTime": 30, "isPause": true})"),
      Placement(R"({"type": "AdData", "adType": "initFallsPatch", "showKey": "pat", "closeKey": "cpat"})"),
      Placement(R"({"type": "AdData", "adType": "initRewardVideo", "showKey": "video"})"),
  };
  EXPECT_THAT(CheckPlacements(Rules(), placements, RefreshingBanners(15.0f)), IsEmpty());
  // A banner interval of 0 re-shows every frame; without banner refresh the interval plays no part.
  EXPECT_THAT(Named(CheckPlacements(Rules(), placements, RefreshingBanners(0.0f))),
              ElementsAre("refreshesPerMinute setBannerIntervalTime"));
  MOXAdEditor still = RefreshingBanners(0.0f);
  still.isRefresh = false;
  EXPECT_THAT(CheckPlacements(Rules(), placements, still), IsEmpty());
}

// The defaults describe a show the player asked for during play; a case that needs an unasked show
// or another screen says so. The values must follow the order in which TimelineEntry declares its
// members.
TimelineEntry Show(double t, const std::string& key, const std::string& kind, bool requested = true,
                   const std::string& screen = "GAME") {
  return {t, Type::Show, key, kind, "showSomething", "", std::nullopt, screen, requested, ""};
}
// The kind is "banner" whatever the key. What matters to the tests is who closed it: "player" or
// "kit".
TimelineEntry Closed(double t, const std::string& key, const std::string& by) {
  return {t, Type::Closed, key, "banner", "", "", std::nullopt, "GAME", false, by};
}

// Writes the entries out and parses them again, because the per-minute counts are not set here and
// come from that round trip. The 300 s make five minutes, numbered 0 to 4.
Timeline Session(std::vector<TimelineEntry> entries, double startScreenUntil = 2.0) {
  Timeline timeline;
  timeline.seconds = 300.0;
  timeline.startScreenUntil = startScreenUntil;
  timeline.entries = std::move(entries);
  std::ostringstream out;
  WriteTimeline(timeline, out);
  return ParseTimeline(out.str(), "timeline");  // the minutes, as the check reads them
}

// "rule placement at" per finding.
std::vector<std::string> Moments(const std::vector<Finding>& findings) {
  std::vector<std::string> moments;
  for (const Finding& f : findings) {
    char at[16];
    // %g drops the trailing zeros, so 55.0 reads "55", and its longest result fits in 16 bytes. A
    // finding without a moment reads "-1".
    std::snprintf(at, sizeof at, "%g", f.at.value_or(-1.0));
    moments.push_back(f.rule + " " + f.placement + " " + at);
  }
  return moments;
}

// The gap case has 55 - 40 = 15 s where 30 are needed. The show at 1 s breaks two rules, being
// before 20 s and on the start screen, which lasts until 2 s. Five shows from 61 to 100 s exceed 4
// in minute 1; that finding carries the minute's start, 60, and no placement, hence the two
// spaces. After the second close by the player at 65 s, the show at 90 s is reported and the one
// at 120 s is not reported again.
TEST(CheckTimeline, EachBrokenRuleIsFoundAtItsMoment) {
  const struct {
    const char* what;
    std::vector<TimelineEntry> entries;
    std::vector<std::string> found;
  } cases[] = {
      {"too soon after another", {Show(40, "nat", "interstitial"), Show(55, "pat", "interstitial")},
       {"interstitialGapSeconds pat 55"}},
      {"too early in the session", {Show(10, "nat", "interstitial")}, {"quietStartSeconds nat 10"}},
      {"on the start screen", {Show(1, "nat", "interstitial", true, "MENU")},
       {"quietStartSeconds nat 1", "noInterstitialOnStartOrLeave nat 1"}},
      {"a video nobody asked for", {Show(50, "video", "rewarded", false)}, {"rewardedOnRequestOnly video 50"}},
      {"five refreshes in minute 1",
       {Show(61, "ban", "banner", false), Show(70, "ban", "banner", false), Show(80, "flo", "native"),
        Show(90, "ban", "banner", false), Show(100, "ban", "banner", false)},
       {"refreshesPerMinute  60"}},
      {"a banner closed twice by the player",
       {Show(30, "ban", "banner", false), Closed(40, "ban", "player"), Show(60, "ban", "banner", false),
        Closed(65, "ban", "player"), Show(90, "ban", "banner", false), Show(120, "ban", "banner", false)},
       {"bannerClosesPerSession ban 90"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Moments(CheckTimeline(Rules(), Session(c.entries))), c.found);
  }
}

// Again at the edges: the interstitials at 25 and 55 s are exactly 30 s apart, and the rewarded
// video between them doesn't count toward the gap. The banner is closed three times by "kit", more
// than the 2 allowed, yet may show at 53 s because only closes by the player count.
TEST(CheckTimeline, ASessionThatKeepsTheRulesPasses) {
  const Timeline timeline = Session({Show(0.1, "ban", "banner", false), Show(25, "nat", "interstitial"),
                                     Closed(29, "nat", "player"), Show(40, "video", "rewarded"),
                                     Closed(50, "ban", "kit"), Closed(51, "ban", "kit"), Closed(52, "ban", "kit"),
                                     Show(53, "ban", "banner", false), Show(55, "nat", "interstitial"),
                                     Show(200, "flo", "native")});
  EXPECT_THAT(CheckTimeline(Rules(), timeline), IsEmpty());
}

// Reads the real rules file from the assets folder given by the build. The count of 8 has to grow
// with the channels.
TEST(StoreRules, TheShippedFileHoldsEveryChannelsRules) {
  const std::filesystem::path file = std::filesystem::path(TC_ASSETS_DIR) / kStoreRulesFile;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::map<Channel, StoreRules> rules = ParseStoreRules(text.str(), file.string());
  EXPECT_EQ(rules.size(), 8u);
  for (const auto& [channel, r] : rules) {
    SCOPED_TRACE(NameOf(channel));
    EXPECT_GT(r.interstitialGapSeconds.value, 0.0);
    EXPECT_FALSE(r.bannerClosesPerSession.note.empty());
  }
}

TEST(StoreRules, ABadFileIsNamedWithTheField) {
  // Holds five of the six rules in valid form. Each OPPO case adds the sixth rightly, wrongly or
  // not at all, so the complaint can only be about what the case adds.
  const std::string good = R"("interstitialGapSeconds": {"value": 30, "note": "n"}, "quietStartSeconds": {"value": 30, "note": "n"},
      "refreshesPerMinute": {"value": 6, "note": "n"}, "bannerClosesPerSession": {"value": 3, "note": "n"},
      "rewardedOnRequestOnly": {"value": true, "note": "n"})";
  const struct {
    std::string text;
    // Null means that the text must be accepted.
    const char* complaint;
  } cases[] = {
      {"{\"OPPO\": {" + good + ", \"noInterstitialOnStartOrLeave\": {\"value\": true, \"note\": \"n\"}}}", nullptr},
      {"{\"OPPO\": {" + good + "}}", "field \"OPPO.noInterstitialOnStartOrLeave\" is missing"},
      {"{\"OPPO\": {" + good + ", \"noInterstitialOnStartOrLeave\": {\"value\": 1, \"note\": \"n\"}}}",
       "field \"OPPO.noInterstitialOnStartOrLeave.value\": expected true or false"},
      {"{\"OPPO\": {" + good + ", \"noInterstitialOnStartOrLeave\": {\"value\": true}}}",
       "field \"OPPO.noInterstitialOnStartOrLeave.note\": expected a one-line text"},
      {"{\"OPPO\": {" + good + ", \"noInterstitialOnStartOrLeave\": {\"value\": true, \"note\": \"n\"}, \"x\": 1}}",
       "field \"OPPO.x\": unknown rule"},
      {"{\"OPO\": {}}", "field \"OPO\": not a channel"},
      {"{\"OPPO\": {" + good + "", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseStoreRules(c.text, "rules.json");
      // Reached only when parsing succeeded, so a case that expects a complaint fails here; the
      // ASSERT below covers the opposite, a good text that was refused.
      EXPECT_EQ(c.complaint, nullptr);
    } catch (const std::runtime_error& e) {
      ASSERT_NE(c.complaint, nullptr) << e.what();
      EXPECT_THAT(e.what(), testing::HasSubstr(std::string("rules.json: ") + c.complaint));
    }
  }
}

}  // namespace
}  // namespace tc
