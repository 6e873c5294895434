// trenchcrowd-ads: the ad kit's tools for integrators. `replay` runs a script of ad requests and
// native reports against a channel's placements and prints every decision the kit makes;
// `timeline` turns a play session's trace into what the player saw of the kit; `check` holds a
// channel's placements, and a session's timeline, against the channel's store rules.
#include <fstream>
#include <iostream>
#include <sstream>

#include "ad_timeline.h"
#include "ads/ad_asset_loader.h"
#include "game_trace.h"
#include "kit_arguments.h"
#include "platform/cli/command_line.h"
#include "platform/core/log.h"
#include "platform/core/time_limits.h"
#include "replay_event.h"
#include "replay_session.h"
#include "rule_check.h"
#include "store_rules.h"

namespace {

constexpr int kRuleBroken = engine::kExitFailed;
constexpr int kBadInput = engine::kExitUsage;

// Error lines start with the program's name.
std::ostream& Error() { return std::cerr << "trenchcrowd-ads: "; }

// Binary mode keeps the bytes as they are, without line-end conversion. Nothing comes back when
// the file cannot be opened, while an empty file gives an empty text, which the callers pass on to
// the parsers.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The kit's options, or nothing after an error line.
std::optional<tc::ReplayOptions> Resolve(tc::KitArguments& kit) {
  std::ostringstream problem;
  std::optional<tc::ReplayOptions> options = kit.Resolve(problem);
  if (!options) Error() << problem.str();
  return options;
}

int Replay(tc::KitArguments& kit, const std::string& scriptFile, float frameTime, std::optional<double> until) {
  std::optional<tc::ReplayOptions> options = Resolve(kit);
  if (!options) return kBadInput;
  options->frameTime = frameTime;
  options->until = until;
  const std::optional<std::string> script = ReadFile(scriptFile);
  if (!script) {
    Error() << "--script: cannot read \"" << scriptFile << "\"\n";
    return kBadInput;
  }
  std::vector<tc::ReplayEvent> events;
  try {
    events = tc::ParseReplayScript(*script, scriptFile);
  } catch (const std::runtime_error& e) {
    Error() << e.what() << '\n';
    return kBadInput;
  }
  tc::ReplaySession session(*options, kit.settings(), std::cout);
  session.Run(events);
  return 0;
}

// The timeline of a game trace, or the timeline a file already holds.
std::optional<tc::Timeline> ReadTimeline(const tc::KitArguments& kit, const tc::ReplayOptions& options,
                                         const std::string& file, bool mayBeTimeline) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) {
    Error() << "--trace: cannot read \"" << file << "\"\n";
    return std::nullopt;
  }
  try {
    // A timeline opens with its session line; anything else is read as a game trace.
    if (mayBeTimeline && text->starts_with("{\"session\":")) return tc::ParseTimeline(*text, file);
    return tc::BuildTimeline(options, kit.settings(), tc::ParseGameTrace(*text, file));
  } catch (const std::runtime_error& e) {
    Error() << e.what() << '\n';
    return std::nullopt;
  }
}

int Timeline(tc::KitArguments& kit, const std::string& traceFile) {
  const std::optional<tc::ReplayOptions> options = Resolve(kit);
  if (!options) return kBadInput;
  const std::optional<tc::Timeline> timeline = ReadTimeline(kit, *options, traceFile, false);
  if (!timeline) return kBadInput;
  tc::WriteTimeline(*timeline, std::cout);
  return 0;
}

int Check(tc::KitArguments& kit, const std::string& rulesFile, const std::string& traceFile) {
  const std::optional<tc::ReplayOptions> options = Resolve(kit);
  if (!options) return kBadInput;
  const std::filesystem::path rulesPath =
      rulesFile.empty() ? options->assets / tc::kStoreRulesFile : std::filesystem::absolute(rulesFile);
  const std::optional<std::string> rulesText = ReadFile(rulesPath);
  if (!rulesText) {
    Error() << "--rules: cannot read \"" << rulesPath.string() << "\"\n";
    return kBadInput;
  }
  std::map<tc::Channel, tc::StoreRules> rules;
  try {
    rules = tc::ParseStoreRules(*rulesText, rulesPath.string());
  } catch (const std::runtime_error& e) {
    Error() << e.what() << '\n';
    return kBadInput;
  }
  const auto channelRules = rules.find(options->channel);
  if (channelRules == rules.end()) {
    Error() << rulesPath.string() << ": no rules for the channel " << tc::NameOf(options->channel) << '\n';
    return kBadInput;
  }
  // A placement file that cannot be read is skipped by the loader with an error line; a check
  // without it would judge a set the build does not have.
  int unreadable = 0;
  engine::SetLogSink([&unreadable](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) ++unreadable;
    engine::WriteLogToStandardError(level, line);
  });
  const std::vector<tc::AdData> placements =
      tc::AdAssetLoader(engine::Resources(options->assets)).LoadChannel(options->channel);
  engine::SetLogSink({});
  if (unreadable > 0) return kBadInput;
  std::vector<tc::Finding> findings = tc::CheckPlacements(channelRules->second, placements, kit.settings());
  if (!traceFile.empty()) {
    const std::optional<tc::Timeline> timeline = ReadTimeline(kit, *options, traceFile, true);
    if (!timeline) return kBadInput;
    for (tc::Finding& finding : tc::CheckTimeline(channelRules->second, *timeline)) findings.push_back(std::move(finding));
  }
  tc::WriteFindings(findings, std::cout);
  return findings.empty() ? 0 : kRuleBroken;
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine commandLine(
      "trenchcrowd-ads", "The ad kit's tools: replay a script, turn a play session into an ad timeline, check store rules.");
  CLI::App& app = commandLine.app();
  app.require_subcommand(1);

  CLI::App* replay = app.add_subcommand("replay", "Run the kit on a script and print its decisions as JSON lines.");
  tc::KitArguments replayKit;
  replayKit.AddPlacementOptions(*replay);
  replayKit.AddRunOptions(*replay, "record");
  std::string scriptFile;
  float frameTime = 1.0f / 60.0f;
  std::optional<double> until;
  replay->add_option("--script", scriptFile, "Script of JSON lines")->required();
  replay->add_option("--frame-time", frameTime, "Real seconds per frame")
      ->check(engine::InRange(engine::kShortestFrameTime, engine::kLongestFrameTime));
  replay->add_option("--until", until, "Stop at this time instead of one second after the last event")
      ->check(engine::InRange(0, engine::kLongestRun));

  CLI::App* timeline = app.add_subcommand(
      "timeline", "Replay a play session's ad requests through the kit and print its shows, holds and minutes.");
  tc::KitArguments timelineKit;
  timelineKit.AddPlacementOptions(*timeline);
  timelineKit.AddRunOptions(*timeline, "sim");
  std::string traceFile;
  timeline->add_option("--trace", traceFile, "Trace of a headless play (trenchcrowd --headless --trace)")->required();

  CLI::App* check = app.add_subcommand(
      "check", "Check a channel's placements, and a session's timeline, against the channel's store rules.");
  tc::KitArguments checkKit;
  checkKit.AddPlacementOptions(*check);
  std::string rulesFile;
  std::string checkedTrace;
  check->add_option("--rules", rulesFile, "Store rules file (default: ASSETS/ads/store-rules.json)");
  check->add_option("--trace", checkedTrace, "A timeline (trenchcrowd-ads timeline) or the trace of a headless play");

  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
  if (replay->parsed()) return Replay(replayKit, scriptFile, frameTime, until);
  if (timeline->parsed()) return Timeline(timelineKit, traceFile);
  return Check(checkKit, rulesFile, checkedTrace);
}
