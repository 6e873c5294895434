#include "ad_timeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/mox_init.h"

namespace tc {
namespace {

using testing::HasSubstr;
using Type = TimelineEntry::Type;

// A channel's placements in an assets folder of this test process, and the timeline of a game
// trace run through them on the simulated layer.
class TimelineOf : public testing::Test {
 protected:
  TimelineOf() : assets(std::filesystem::temp_directory_path() / ("tc_timeline_" + std::to_string(getpid()))) {
    MOXInit::isInit = false;
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "Ad/Init/OPPO");
    std::filesystem::create_directories(assets / "ads");
  }
  ~TimelineOf() override { std::filesystem::remove_all(assets); }

  void Placement(const std::string& name, const std::string& json) {
    std::ofstream(assets / "Ad/Init/OPPO" / (name + ".json")) << json;
  }

  // The channel has to match the folder that Placement writes to, or the run would not find the
  // files.
  Timeline Run(const std::string& trace, MOXAdEditor settings = {}) {
    ReplayOptions options;
    options.channel = Channel::OPPO;
    options.assets = assets;
    options.native = ReplayOptions::Native::Sim;
    return BuildTimeline(options, settings, ParseGameTrace(trace, "trace"));
  }

  // Gives one line per entry: time to two decimals, key, what happened, screen. Rounding the time
  // keeps float noise out of the comparison.
  static std::vector<std::string> Summary(const Timeline& timeline) {
    std::vector<std::string> lines;
    for (const TimelineEntry& e : timeline.entries) {
      char at[16];
      std::snprintf(at, sizeof at, "%.2f", e.t);
      std::string line = std::string(at) + " " + e.key + " ";
      // A request is the normal case, so only a show without one is marked.
      if (e.type == Type::Show) line += "show " + e.kind + (e.requested ? "" : " unrequested");
      if (e.type == Type::Hold) line += "hold " + e.reason;
      if (e.type == Type::Closed) line += "closed by " + e.by;
      lines.push_back(line + " on " + e.screen);
    }
    return lines;
  }

  std::filesystem::path assets;
};

TEST_F(TimelineOf, AScriptedSessionShowsTheHoldsOfTheShowRulesAtTheirTimes) {
  Placement("nat", R"({"type": "OPPOData", "adType": "initNativeInterstitialAd", "adId": "n", "showKey": "nat",
                       "isFirst": false, "isCD": true, "CDTime": 30})");
  Placement("pat", R"({"type": "OPPOData", "adType": "initInterstitialAd", "adId": "p", "showKey": "pat",
                       "isInterval": true, "interval": 1})");
  Placement("video", R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "v", "showKey": "video"})");
  // At 10 frames a second: the first "nat" is locked and starts the cool-down, the one at 12 s is
  // held with about 19 s left, the one at 31 s is shown; "pat" shows every other request; a video
  // asked for before it has loaded is not ready. Shows and the cool-down's verdict come a frame
  // after the request; the simulated layer's answers a frame after that.
  const Timeline timeline = Run(R"({"frame": 1, "event": "screen", "state": "MENU"}
{"frame": 3, "event": "video-that-is-not-an-ad", "key": "x"}
{"frame": 5, "event": "ad", "key": "video"}
{"frame": 10, "event": "screen", "state": "GAME"}
{"frame": 10, "event": "ad", "key": "nat"}
{"frame": 120, "event": "ad", "key": "nat"}
{"frame": 120, "event": "ad", "key": "nat", "callback": true}
{"frame": 200, "event": "ad", "key": "pat"}
{"frame": 250, "event": "ad", "key": "pat"}
{"frame": 300, "event": "ad", "key": "pat"}
{"frame": 310, "event": "ad", "key": "nat"}
{"frame": 320, "event": "ad", "key": "nokey"}
{"state": "GAME", "frames": 400, "frameTime": 0.1}
)");
  // Some events leave no line: the video that is not an ad, and one of the two requests for "nat"
  // at frame 120, which together give a single hold.
  EXPECT_THAT(Summary(timeline),
              testing::ElementsAre("0.60 video show rewarded on MENU", "0.70 video hold not ready on MENU",
                                   "1.00 nat hold first-time lock on GAME", "12.10 nat hold cool-down on GAME",
                                   "20.10 pat show interstitial on GAME", "24.10 pat closed by player on GAME",
                                   "25.00 pat hold interval on GAME", "30.10 pat show interstitial on GAME",
                                   "31.10 nat show interstitial on GAME", "32.00 nokey hold no placement on GAME",
                                   "34.10 pat closed by player on GAME", "35.10 nat closed by player on GAME"));
  const TimelineEntry& coolDown = timeline.entries[3];
  // left is optional, so it is tested before it is read; ASSERT stops the test here if it is
  // empty.
  ASSERT_TRUE(coolDown.left);
  // The cool-down began at 1.0 s and lasts 30 s, so at 12.1 s there remain 30 - 11.1 = 18.9 s.
  EXPECT_NEAR(*coolDown.left, 18.9, 0.05);
  EXPECT_NEAR(timeline.seconds, 40.0, 1e-5);
  // The start screen ends when the trace enters GAME at frame 10, which is 10 × 0.1 = 1 s.
  EXPECT_NEAR(timeline.startScreenUntil, 1.0, 1e-5);
  ASSERT_EQ(timeline.minutes.size(), 1u);
  // All 40 s fall into the first minute. Holds are not counted: the three interstitials are two of
  // "pat" and one of "nat".
  EXPECT_EQ(timeline.minutes[0], (std::map<std::string, int>{{"interstitial", 3}, {"rewarded", 1}}));
}

TEST_F(TimelineOf, BannerSwitchesAndTheBannerTimerShowWithoutARequestAndTheKitsClosesAreItsOwn) {
  Placement("ban", R"({"type": "OPPOData", "adType": "initBanner", "adId": "b", "showKey": "ban"})");
  Placement("flo", R"({"type": "OPPOData", "adType": "initNativeBannerTemplate", "adId": "f", "showKey": "flo"})");
  MOXAdEditor settings;
  settings.isRefresh = true;
  // Shown at 0.1 s, the banner comes round again at 2.1 s. A third round would be due at 4.1 s,
  // but the trace ends at 3.6 s.
  settings.setBannerIntervalTime = 2.0f;
  const Timeline timeline = Run(R"({"frame": 1, "event": "banner", "key": "ban", "show": true}
{"frame": 30, "event": "banner", "key": "flo", "show": true}
{"frame": 32, "event": "ad", "key": "flo"}
{"state": "MENU", "frames": 36, "frameTime": 0.1}
)",
                                settings);
  // The trace has no screen event, so the screen is empty and each line ends after "on ". The
  // request for "flo" at frame 32 is what makes its second show a requested one.
  EXPECT_THAT(Summary(timeline), testing::ElementsAre("0.10 ban show banner unrequested on ", "2.10 ban show banner unrequested on ",
                                                      "3.00 flo show native unrequested on ", "3.10 ban closed by kit on ",
                                                      "3.30 flo show native on "));
}

TEST_F(TimelineOf, WrittenAndReadBackItIsTheSameTimeline) {
  Placement("nat", R"({"type": "OPPOData", "adType": "initNativeInterstitialAd", "adId": "n", "showKey": "nat",
                       "isCD": true, "CDTime": 30})");
  const Timeline timeline = Run(R"({"frame": 1, "event": "ad", "key": "nat"}
{"frame": 100, "event": "ad", "key": "nat"}
{"frame": 1300, "event": "ad", "key": "nat"}
{"state": "GAME", "frames": 1400, "frameTime": 0.1}
)");
  std::ostringstream out;
  WriteTimeline(timeline, out);
  // Frame 1300 is at 130 s. Minutes are counted from 0, so the show belongs to minute 2, from 120
  // to 180 s.
  EXPECT_THAT(out.str(), HasSubstr("{\"minute\":2,\"shows\":{\"interstitial\":1}}\n"));
  EXPECT_THAT(out.str(), HasSubstr("\"hold\":\"nat\",\"reason\":\"cool-down\",\"left\":"));
  const Timeline back = ParseTimeline(out.str(), "timeline");
  // The loop below indexes both lists, so their sizes must agree first.
  ASSERT_EQ(back.entries.size(), timeline.entries.size());
  for (size_t i = 0; i < back.entries.size(); ++i) {
    SCOPED_TRACE(i);
    // Times are written with limited decimals, so they are compared within half a millisecond.
    EXPECT_NEAR(back.entries[i].t, timeline.entries[i].t, 5e-4);
    TimelineEntry same = back.entries[i];
    // With t and left taken from the original, the comparison below is exact for the remaining
    // fields.
    same.t = timeline.entries[i].t;
    same.left = timeline.entries[i].left;
    EXPECT_EQ(same, timeline.entries[i]);
  }
  EXPECT_EQ(back.minutes, timeline.minutes);
}

TEST(GameTrace, BadLinesAreNamedWithTheirLine) {
  const struct {
    const char* text;
    const char* complaint;
  } cases[] = {
      {"{\"frame\": 1, \"event\": \"ad\"}\n", "line 1: \"key\" must be a text"},
      {"{\"event\": \"ad\", \"key\": \"nat\"}\n", "line 1: \"frame\" must be a whole number"},
      {"{\"at\": 1, \"request\": \"nat\"}\n", "line 1: expected an event line"},
      {"{\"state\": \"GAME\", \"frames\": 0, \"frameTime\": 0.1}\n", "\"frames\" must be a whole number above 0"},
      {"\n{\"frame\": -1, \"event\": \"ad\", \"key\": \"nat\"}\n", "line 2: \"frame\" must be"},
      {"{\"frame\": 1, \"event\": \"banner\", \"key\": \"ban\"}\n", "\"show\" must be true or false"},
      {"{\"frames\": 10, \"frameTime\": 0}\n", "\"frameTime\": must be from 0.001 to 1, found 0"},
      {"{\"frames\": 10, \"frameTime\": 1.02}\n", "\"frameTime\": must be from 0.001 to 1, found 1.02"},
      {"{\"frames\": 10, \"frameTime\": \"0.1\"}\n", "\"frameTime\" must be a number of seconds"},
      // The timeline replays every frame up to the session's end: no run of the game is longer than an hour.
      {"{\"frames\": 216061, \"frameTime\": 0.0166666675}\n", "\"frames\": 216061 frames run longer than the game's longest run (3600 s)"},
      {"{\"frame\": 9000000000000000000, \"event\": \"ad\", \"key\": \"nat\"}\n",
       "line 1: \"frame\": 9000000000000000000 is later than the game's longest run"},
      {"{\"frame\": 1, \"event\": \"screen\", \"state\": \"GAME\"}\n{\"frames\": 7203, \"frameTime\": 0.5}\n",
       "line 2: \"frames\": 7203 frames run longer"},
      {"{\"frame\": 7203, \"event\": \"screen\", \"state\": \"GAME\"}\n{\"frames\": 7201, \"frameTime\": 0.5}\n",
       "line 1: \"frame\": 7203 is later than"},
      {"[1]\n", "each line must be a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseGameTrace(c.text, "play.jsonl");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr("play.jsonl"));
      EXPECT_THAT(e.what(), HasSubstr(c.complaint));
    }
  }
}

TEST(GameTrace, AnHourLongRunReadsToItsLastFrame) {
  const GameTrace trace =
      ParseGameTrace("{\"frame\": 216000, \"event\": \"ad\", \"key\": \"nat\"}\n{\"frames\": 216000, \"frameTime\": 0.0166666675}\n",
                     "hour.jsonl");
  ASSERT_EQ(trace.requests.size(), 1u);
  EXPECT_NEAR(trace.requests[0].at, 3600.0, 0.05);
  EXPECT_NEAR(trace.seconds, 3600.0, 0.05);
}

}  // namespace
}  // namespace tc
