#include "replay_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ad_asset_loader.h"
#include "ads/mox_init.h"
#include "platform/core/json.h"

namespace tc {
namespace {

using engine::Json;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Runs a script and returns the output lines, each also kept as text.
class Replay : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a flag left set by an earlier test in the
  // same process doesn't carry over.
  Replay() { MOXInit::isInit = false; }

  std::vector<std::string> Run(const std::string& script, ReplayOptions options) {
    std::ostringstream out;
    {
      // The inner block ends the session before the stream is read, so the text is taken from a
      // finished session.
      ReplaySession session(options, settings, out);
      session.Run(ParseReplayScript(script, "test script"));
    }
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // Options for a channel of the shipped assets.
  static ReplayOptions Shipped(Channel channel, ReplayOptions::Native native = ReplayOptions::Native::Record) {
    ReplayOptions options;
    options.channel = channel;
    options.assets = engine::Resources::DefaultRoot();
    options.native = native;
    return options;
  }
  // The lines that carry the member, in order.
  static std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& member) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
      if (Json::parse(line).contains(member)) found.push_back(line);
    return found;
  }

  // Left at its defaults by the tests here; handed to each session that Run creates.
  MOXAdEditor settings;
};

TEST_F(Replay, PrintsCallsLogLinesAndCallbacksInTimeOrder) {
  const auto folder = std::filesystem::temp_directory_path() / "tc_replay_session_test";
  std::filesystem::create_directories(folder / "Ad/Init/VIVO");
  std::filesystem::create_directories(folder / "ads");
  std::ofstream(folder / "Ad/Init/VIVO/video.json")
      << R"({"type": "VIVOData", "adType": "initRewardVideo", "adId": "v1", "param": 12, "showKey": "video"})";
  ReplayOptions options;
  options.channel = Channel::VIVO;
  options.assets = folder;
  const auto lines = Run(R"({"at": 0.5, "request": "video", "callback": true}
{"at": 1, "report": "onAdComplete", "type": "40", "param": "12"}
{"at": 1.5, "report": "onAdComplete", "type": "40", "param": "12"})",
                         options);
  std::filesystem::remove_all(folder);
  EXPECT_THAT(
      lines, ElementsAre(R"({"t":0.000,"log":"mox:::current version Version-3.1.5"})",
                         R"({"t":0.000,"log":"mox:::current channel:VIVO"})",
                         R"({"t":0.000,"native":"initRewardVideo","args":["v1","",12,-1]})",
                         R"({"t":0.517,"native":"showRewardVideo","args":[12]})", R"({"t":1.017,"callback":"video"})"));
}

TEST_F(Replay, StopsOneSecondAfterTheLastEventOrAtUntil) {
  ReplayOptions options = Shipped(Channel::NONE);
  // A quarter of a second has an exact binary form, so the frame times add up without rounding and
  // can be compared as text.
  options.frameTime = 0.25f;
  const std::string script = R"({"at": 2, "schedule": "tick", "interval": 0})";
  // An interval of 0 fires on frame after frame, so the last firing marks the end of the run: 2 +
  // 1 = 3.
  EXPECT_EQ(With(Run(script, options), "fired").back(), R"({"t":3.000,"fired":"tick"})");
  // The second run shares this test's fixture, whose constructor won't run again.
  MOXInit::isInit = false;
  options.until = 2.5;
  EXPECT_THAT(With(Run(script, options), "fired"), ElementsAre(R"({"t":2.500,"fired":"tick"})"));
}

// The scale is set to 0.5 first so that the close can be seen to bring back the earlier value and
// not 1. The second request comes at 31 because the cool-down began with the locked one at 0.5 and
// ends about 30.5. The close arrives although the time scale is 0, so its 4 s can't be counted in
// scaled time.
TEST_F(Replay, APausingInterstitialOnTheSimulatedLayerShowsTheTimeScaleAndItsClose) {
  const auto lines = Run(R"({"at": 0, "timeScale": 0.5}
{"at": 0.5, "request": "nat", "callback": true}
{"at": 31, "request": "nat", "callback": true}
{"at": 40, "ready": "video"})",
                         Shipped(Channel::OPPO, ReplayOptions::Native::Sim));
  // The shipped "nat" of OPPO locks its first request, which starts its 30 s cool-down, and
  // pauses the game while it is up; the placeholder closes itself after 4 s.
  EXPECT_THAT(With(lines, "timeScale"), ElementsAre(R"({"t":0.017,"timeScale":0.5})", R"({"t":31.033,"timeScale":0.0})",
                                                    R"({"t":35.017,"timeScale":0.5})"));
  // One callback for two requests: the locked one at 0.5 gets none.
  EXPECT_THAT(With(lines, "callback"), ElementsAre(R"({"t":35.017,"callback":"nat"})"));
  EXPECT_THAT(lines, Contains(R"({"t":35.017,"log":"mox:::game resum : timeScale = 0.5"})"));
  EXPECT_THAT(lines, Contains(R"({"t":40.000,"ready":"video","value":true})"));
}

TEST_F(Replay, ToastsAndSchedulesArePrinted) {
  const auto lines = Run(R"({"at": 0, "toast": "奖励发放"}
{"at": 0, "schedule": "s", "interval": 0.5, "once": true}
{"at": 0.1, "toast": "again"})",
                         Shipped(Channel::NONE));
  EXPECT_THAT(With(lines, "toast"), ElementsAre(R"({"t":0.017,"toast":"奖励发放","fontSize":70})",
                                                R"({"t":0.100,"toast":"again","fontSize":70})"));
  // The run ends at about 1.1, one second after the last event. A repeat would be due near 1.03,
  // so the single line shows that "once" was obeyed.
  EXPECT_THAT(With(lines, "fired"), ElementsAre(R"({"t":0.533,"fired":"s"})"));
}

// The parameter is an int because testing::Range counts through the channels by number.
class EveryChannel : public Replay, public testing::WithParamInterface<int> {};

// Asks for the same keys on every channel's own assets. A key that a channel can't answer would
// show as an error or a null-key log line, so the output is searched for both.
TEST_P(EveryChannel, TheShippedPlacementsAnswerEveryKeyOfTheGameWithoutError) {
  const auto channel = static_cast<Channel>(GetParam());
  const auto lines = Run(R"({"at": 0, "banner": "ban", "show": true}
{"at": 0, "request": "flo"}
{"at": 0.5, "request": "nat", "callback": true}
{"at": 1, "request": "pat"}
{"at": 1, "request": "cpat"}
{"at": 1, "request": "video", "callback": true}
{"at": 10, "request": "nat", "callback": true})",
                         Shipped(channel, ReplayOptions::Native::Sim));
  for (const std::string& line : lines) {
    EXPECT_THAT(line, Not(testing::HasSubstr("error"))) << NameOf(channel);
    EXPECT_THAT(line, Not(testing::HasSubstr("the key is null"))) << NameOf(channel);
  }
  // These two guard against an empty pass: a session that printed nothing would satisfy the loop
  // above.
  EXPECT_THAT(With(lines, "callback"), Contains(testing::HasSubstr("\"video\""))) << NameOf(channel);
  EXPECT_THAT(With(lines, "native"), Not(IsEmpty())) << NameOf(channel);
}

// The end of Range is exclusive, so this covers the values 0 to 7. A channel added with the value
// 8 needs a higher bound here.
INSTANTIATE_TEST_SUITE_P(Channels, EveryChannel, testing::Range(0, 8),
                         [](const auto& test) { return NameOf(static_cast<Channel>(test.param)); });

}  // namespace
}  // namespace tc
