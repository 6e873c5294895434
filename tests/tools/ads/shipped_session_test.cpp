/*
 * Checks each channel's shipped placements against its store rules, first as data and then in
 * play. A scripted headless game of five levels writes a trace, BuildTimeline replays its ad
 * events on the simulated layer, and CheckTimeline looks for broken rules in the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ad_timeline.h"
#include "ads/ad_asset_loader.h"
#include "ads/enum_names.h"
#include "ads/mox_init.h"
#include "game/headless/headless_game.h"
#include "level_session_script.h"
#include "platform/core/json.h"
#include "rule_check.h"
#include "store_rules.h"

namespace tc {
namespace {

// Sets the script, the length of play and the number of completed levels expected, so the three
// stay in step.
constexpr int kLevels = 5;

class ShippedSession : public testing::TestWithParam<Channel> {};

TEST_P(ShippedSession, ThePlacementsKeepTheStoreRulesAloneAndOverFiveLevelsPlayed) {
  const Channel channel = GetParam();
  const std::filesystem::path assets = TC_ASSETS_DIR;
  std::ifstream rulesFile(assets / kStoreRulesFile);
  std::stringstream rulesText;
  rulesText << rulesFile.rdbuf();
  // at() throws if the file has no rules for the channel, which fails the test instead of checking
  // against empty rules.
  const StoreRules rules = ParseStoreRules(rulesText.str(), kStoreRulesFile).at(channel);
  std::string error;
  const std::optional<MOXAdEditor> settings = AdAssetLoader(engine::Resources(assets)).LoadSettings(error);
  ASSERT_TRUE(settings) << error;
  const std::vector<AdData> placements = AdAssetLoader(engine::Resources(assets)).LoadChannel(channel);
  EXPECT_THAT(CheckPlacements(rules, placements, *settings), testing::IsEmpty());

  // Process id and channel keep test processes that run side by side from overwriting each other's
  // script.
  const auto scriptFile = std::filesystem::temp_directory_path() /
                          ("tc_five_levels_" + std::to_string(getpid()) + "_" + NameOf(channel) + ".jsonl");
  std::ofstream(scriptFile) << testing_support::LevelSessionScript(kLevels);
  GameOptions play;
  play.scriptFile = scriptFile.string();
  // Leaves one second more per level than the script's own time for it.
  play.seconds = static_cast<float>(kLevels * (testing_support::kSecondsPerLevel + 1.0));
  play.trace = true;
  play.channel = NameOf(channel);
  play.ads = "sim";
  std::ostringstream trace, errors;
  ASSERT_EQ(RunHeadlessGame(play, trace, errors), 0) << errors.str();
  std::filesystem::remove(scriptFile);
  const GameTrace session = ParseGameTrace(trace.str(), "five levels");
  // Proves that all five levels were really finished. A game stuck in the first one would give a
  // short timeline that breaks no rule.
  EXPECT_EQ(std::count_if(session.screens.begin(), session.screens.end(),
                          [](const GameTrace::Screen& s) { return s.state == "LEVELCOMPLETE"; }),
            kLevels);

  // The headless game ran with ads in this same process and may have left the flag set; the replay
  // has to initialize afresh.
  MOXInit::isInit = false;
  ReplayOptions options;
  options.channel = channel;
  options.assets = assets;
  options.native = ReplayOptions::Native::Sim;
  const Timeline timeline = BuildTimeline(options, *settings, session);
  EXPECT_FALSE(timeline.entries.empty());
  std::ostringstream findings;
  WriteFindings(CheckTimeline(rules, timeline), findings);
  // Compared as text so that a failure prints the findings themselves.
  EXPECT_EQ(findings.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Channels, ShippedSession,
                         testing::Values(Channel::NONE, Channel::OPPO, Channel::VIVO, Channel::XIAOMI, Channel::HUAWEI,
                                         Channel::TOPON, Channel::P_233, Channel::P_4399),
                         [](const testing::TestParamInfo<Channel>& testInfo) { return NameOf(testInfo.param); });

}  // namespace
}  // namespace tc
