#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

struct Outcome {
  // -1 if the tool didn't exit by itself, for example when a signal ended it, so a crash can't
  // match an expected code.
  int exitCode;
  std::string output;  // standard output and error together
};

// Runs the built tool with the arguments.
Outcome RunTool(const std::string& arguments) {
  // The arguments reach the shell unquoted, so the paths in them must hold no spaces. The
  // redirection at the end lets the tests search error messages and normal output alike.
  const std::string command = std::string(TC_ADS_TOOL) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // Called only after reading to the end, since closing early could cut the tool off while it
  // still writes. The result is a wait status, from which the exit code has to be extracted.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A script file of this test process (the cases run as parallel processes).
std::string ScriptFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool is started.
  std::ofstream(path) << text;
  return path.string();
}

// The callback is due on the first frame, 1/60 s or 0.017, so half a second of replay is plenty.
TEST(TrenchcrowdAdsTest, ReplaysAScriptAgainstTheShippedAssets) {
  const std::string script = ScriptFile("tc_ads_ok.jsonl", "{\"at\": 0, \"request\": \"video\", \"callback\": true}\n");
  const Outcome outcome = RunTool("replay --channel NONE --script " + script + " --until 0.5");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_THAT(outcome.output, testing::HasSubstr("{\"t\":0.017,\"callback\":\"video\"}\n"));
}

// Both runs differ only in the --fault option. The plain run comes first to show that the callback
// does arrive within the 6 s; without it, the missing callback under NoFill would prove nothing.
TEST(TrenchcrowdAdsTest, TheSimulatedLayerReplaysTheFaultPresetNamed) {
  const std::string script =
      ScriptFile("tc_ads_fault.jsonl", "{\"at\": 1.5, \"request\": \"video\", \"callback\": true}\n");
  const std::string run = "replay --channel OPPO --native sim --until 6 --script " + script;
  const Outcome plain = RunTool(run);
  EXPECT_THAT(plain.output, testing::HasSubstr("\"callback\":\"video\""));
  const Outcome noFill = RunTool(run + " --fault NoFill");
  EXPECT_EQ(noFill.exitCode, 0);
  EXPECT_THAT(noFill.output, testing::Not(testing::HasSubstr("\"callback\":\"video\"")));
  EXPECT_THAT(noFill.output, testing::HasSubstr("\"toast\":\"广告加载失败\""));
}

TEST(TrenchcrowdAdsTest, APlacementWithABadByteIsSkippedWithAPrintableComplaint) {
  const auto assets = std::filesystem::temp_directory_path() / "tc_ads_bad_byte";
  std::filesystem::create_directories(assets / "Ad/Init/NONE");
  std::filesystem::create_directories(assets / "ads");
  std::ofstream(assets / "ads/settings.json") << "{}";
  std::ofstream(assets / "Ad/Init/NONE/bad.json") << "{\"type\": \"AdData\", \"adId\": \"\xff\"}";
  const std::string script = ScriptFile("tc_ads_bad_byte.jsonl", "{\"at\": 0, \"request\": \"video\"}\n");
  const Outcome outcome = RunTool("replay --channel NONE --assets " + assets.string() + " --script " + script);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_THAT(outcome.output, testing::HasSubstr("placement asset skipped: " + (assets / "Ad/Init/NONE/bad.json").string() + ": not valid JSON"));
  EXPECT_THAT(outcome.output, testing::HasSubstr("\xEF\xBF\xBD"));  // the bad byte, replaced
  std::filesystem::remove_all(assets);
}

// A headless play's trace: the first "nat" is locked, the one 40 s later is shown (OPPO's "nat"
// has a first-time lock and a 30 s cool-down).
constexpr const char* kPlayTrace = R"({"frame": 1, "event": "screen", "state": "MENU"}
{"frame": 2, "event": "screen", "state": "GAME"}
{"frame": 2, "event": "ad", "key": "nat"}
{"frame": 2400, "event": "ad", "key": "nat"}
{"state": "GAME", "frames": 3000, "frameTime": 0.01666667}
)";

// Frames turn into seconds by the frameTime of the last trace line: frame 2 is 0.033 s and frame
// 2400 is 40 s. The first "nat" is therefore held at 0.033, while the second is past the 30 s
// cool-down and shows at 40.017, a frame after its request. A hold is not a show, so minute 0
// counts one interstitial.
TEST(TrenchcrowdAdsTest, ATimelineOfAPlaySessionIsCheckedAgainstTheChannelsStoreRules) {
  const std::string trace = ScriptFile("tc_ads_play.jsonl", kPlayTrace);
  const Outcome timeline = RunTool("timeline --channel OPPO --trace " + trace);
  ASSERT_EQ(timeline.exitCode, 0) << timeline.output;
  EXPECT_THAT(timeline.output, testing::HasSubstr(R"({"t":0.033,"hold":"nat","reason":"first-time lock","screen":"GAME"})"));
  EXPECT_THAT(timeline.output, testing::HasSubstr(R"("show":"nat","kind":"interstitial","native":"showNativeInterstitialAd")"));
  EXPECT_THAT(timeline.output, testing::HasSubstr("{\"minute\":0,\"shows\":{\"interstitial\":1}}\n"));
  const std::string timelineFile = ScriptFile("tc_ads_timeline.jsonl", timeline.output);
  // The check takes either form, the raw trace of the game or the finished timeline, and must find
  // nothing in both.
  for (const std::string& checked : {trace, timelineFile}) {
    SCOPED_TRACE(checked);
    const Outcome kept = RunTool("check --channel OPPO --trace " + checked);
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(kept.output, "");
  }

  // Rules that want a minute between interstitials and none in the first two minutes.
  const std::string rules = ScriptFile("tc_ads_rules.json", R"({"OPPO": {
    "interstitialGapSeconds": {"value": 60, "note": "n"}, "quietStartSeconds": {"value": 120, "note": "n"},
    "refreshesPerMinute": {"value": 6, "note": "n"}, "bannerClosesPerSession": {"value": 3, "note": "n"},
    "rewardedOnRequestOnly": {"value": true, "note": "n"}, "noInterstitialOnStartOrLeave": {"value": true, "note": "n"}}})");
  // Under the stricter rules both kinds of check have something to say: the placement's cool-down
  // of 30 s is below 60, and the show at 40.017 s falls within the first 120 s. Only the second
  // finding has a moment to report.
  const Outcome broken = RunTool("check --channel OPPO --rules " + rules + " --trace " + timelineFile);
  EXPECT_EQ(broken.exitCode, 1) << broken.output;
  EXPECT_THAT(broken.output, testing::HasSubstr(R"({"rule":"interstitialGapSeconds","placement":"nat","problem":"cool-down of 30 s is shorter than the least gap of 60 s","change":"raise CDTime to at least 60"})"));
  EXPECT_THAT(broken.output, testing::HasSubstr(R"({"rule":"quietStartSeconds","placement":"nat","at":40.017,)"));
}

TEST(TrenchcrowdAdsTest, ACheckOfASetWithAnUnreadablePlacementIsBadInput) {
  const auto assets = std::filesystem::temp_directory_path() / ("tc_ads_check_bad_" + std::to_string(getpid()));
  std::filesystem::create_directories(assets / "Ad/Init/VIVO");
  std::filesystem::create_directories(assets / "ads");
  std::filesystem::copy_file(std::filesystem::path(TC_ASSETS_DIR) / "ads/store-rules.json", assets / "ads/store-rules.json");
  std::ofstream(assets / "ads/settings.json") << "{}";
  std::ofstream(assets / "Ad/Init/VIVO/nat.json") << R"({"type": "VIVOData", "adType": "initNativeInterstitialAd",
                                                         "showKey": "nat", "isCD": true, "CDTime": "30"})";
  const Outcome outcome = RunTool("check --channel VIVO --assets " + assets.string());
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_THAT(outcome.output, testing::HasSubstr("nat.json: field \"CDTime\": expected a 32-bit whole number"));
  // A negative cool-down would let every request through; it fails the check in the same way.
  std::ofstream(assets / "Ad/Init/VIVO/nat.json") << R"({"type": "VIVOData", "adType": "initNativeInterstitialAd",
                                                        "showKey": "nat", "isCD": true, "CDTime": -30})";
  const Outcome negative = RunTool("check --channel VIVO --assets " + assets.string());
  EXPECT_EQ(negative.exitCode, 2) << negative.output;
  EXPECT_THAT(negative.output, testing::HasSubstr("nat.json: field \"CDTime\": must be 0 or more seconds, found -30"));
  std::filesystem::remove_all(assets);
}

struct BadCall {
  // GOOD and BAD stand for the paths of two script files, which are known only once the test has
  // written them.
  std::string arguments;
  std::string message;
};

class TrenchcrowdAdsErrors : public testing::TestWithParam<BadCall> {};

TEST_P(TrenchcrowdAdsErrors, ExplainOnStandardErrorAndExitWith2) {
  const std::string good = ScriptFile("tc_ads_good.jsonl", "{\"at\": 0, \"request\": \"flo\"}\n");
  const std::string bad = ScriptFile("tc_ads_bad.jsonl", "{\"at\": 0, \"request\": \"flo\"}\n{\"at\": 1}\n");
  std::string arguments = GetParam().arguments;
  // Replaces the first occurrence only, which is enough because no call names a file twice. The
  // file names are in lower case, so an inserted one can't be taken for a placeholder.
  for (const auto& [name, path] : {std::pair<std::string, std::string>{"GOOD", good}, {"BAD", bad}})
    if (const auto at = arguments.find(name); at != std::string::npos) arguments.replace(at, name.size(), path);
  const Outcome outcome = RunTool(arguments);
  EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
  EXPECT_THAT(outcome.output, testing::HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TrenchcrowdAdsErrors,
    testing::Values(BadCall{"replay --channel OPPO --script BAD", "tc_ads_bad.jsonl line 2: "},
                    BadCall{"replay --channel oppo --script GOOD", "unknown channel \"oppo\""},
                    BadCall{"replay --channel OPPO", "--script"},
                    BadCall{"replay --channel OPPO --script /no/such/file", "cannot read"},
                    BadCall{"replay --channel OPPO --script GOOD --native jni", "--native"},
                    BadCall{"replay --channel OPPO --script GOOD --frame-time 0", "--frame-time"},
                    BadCall{"replay --channel OPPO --script GOOD --frame-time nan", "--frame-time: must be from 0.001 to 1, found nan"},
                    BadCall{"replay --channel OPPO --script GOOD --frame-time 1e-30", "--frame-time: must be from 0.001 to 1"},
                    BadCall{"replay --channel OPPO --script GOOD --until 1e12", "--until: must be from 0 to 3600, found 1e+12"},
                    BadCall{"replay --channel OPPO --script GOOD --native sim --fault Nope", "unknown preset \"Nope\""},
                    BadCall{"replay --channel OPPO --script GOOD --fault NoFill", "add --native sim"},
                    BadCall{"replay --channel OPPO --script GOOD --settings /no/such/settings.json", "settings"},
                    BadCall{"--channel OPPO --script GOOD", "subcommand"},
                    BadCall{"timeline --channel OPPO", "--trace"},
                    BadCall{"timeline --channel OPPO --trace BAD", "tc_ads_bad.jsonl line 1: expected an event line"},
                    BadCall{"timeline --channel OPPO --trace GOOD --native record --fault NoFill", "add --native sim"},
                    BadCall{"check --channel VIVO --rules GOOD", "tc_ads_good.jsonl: field \"at\": not a channel"},
                    BadCall{"check --channel VIVO --rules /no/such/rules.json", "--rules: cannot read"},
                    BadCall{"check --channel VIVO --trace /no/such/trace.jsonl", "--trace: cannot read"}));

}  // namespace
