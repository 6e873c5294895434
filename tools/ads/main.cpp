// trenchcrowd-ads: the ad kit's tools for integrators. `replay` runs a script of ad requests and
// native reports against a channel's placements and prints every decision the kit makes;
// `timeline` turns a play session's trace into what the player saw of the kit; `check` holds a
// channel's placements, and a session's timeline, against the channel's store rules.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ad_timeline.h"
#include "ads/ad_asset_loader.h"
#include "game_trace.h"
#include "kit_arguments.h"
#include "platform/core/log.h"
#include "platform/core/time_limits.h"
#include "replay_event.h"
#include "replay_session.h"
#include "rule_check.h"
#include "store_rules.h"

namespace {

// Exit statuses: 0 when the command ran and a check found nothing, 1 when a check has findings, 2
// when an argument or a file was refused. A calling script can so tell a broken rule from a check
// that never took place.
constexpr int kRuleBroken = 1;
constexpr int kBadInput = 2;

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

// Checks the options, the times and the script in that order, and only then builds the session
// that writes to standard output. The first refusal ends the command with its message on standard
// error.
int Replay(tc::KitArguments& kit, const std::string& scriptFile, float frameTime, std::optional<double> until) {
  std::optional<tc::ReplayOptions> options = kit.Resolve(std::cerr);
  if (!options) return kBadInput;
  try {
    // The command line has only been checked for a positive number; this adds the shortest and the
    // longest frame allowed. The check works in double, and its result is narrowed back to float.
    options->frameTime = static_cast<float>(
        engine::CheckedTime("--frame-time", frameTime, engine::kShortestFrameTime, engine::kLongestFrameTime));
    // Called for its range check alone; the value is stored unchanged below.
    if (until) engine::CheckedTime("--until", *until, 0.0, engine::kLongestRun);
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
    return kBadInput;
  }
  options->until = until;
  const std::optional<std::string> script = ReadFile(scriptFile);
  if (!script) {
    std::cerr << "--script: cannot read \"" << scriptFile << "\"\n";
    return kBadInput;
  }
  std::vector<tc::ReplayEvent> events;
  try {
    events = tc::ParseReplayScript(*script, scriptFile);
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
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
    std::cerr << "--trace: cannot read \"" << file << "\"\n";
    return std::nullopt;
  }
  try {
    // A timeline opens with its session line; anything else is read as a game trace.
    if (mayBeTimeline && text->starts_with("{\"session\":")) return tc::ParseTimeline(*text, file);
    return tc::BuildTimeline(options, kit.settings(), tc::ParseGameTrace(*text, file));
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
    return std::nullopt;
  }
}

int Timeline(tc::KitArguments& kit, const std::string& traceFile) {
  const std::optional<tc::ReplayOptions> options = kit.Resolve(std::cerr);
  if (!options) return kBadInput;
  // False has the file read as a game trace even if it opens like a timeline.
  const std::optional<tc::Timeline> timeline = ReadTimeline(kit, *options, traceFile, false);
  if (!timeline) return kBadInput;
  tc::WriteTimeline(*timeline, std::cout);
  return 0;
}

// Judges the placements first and the session second, gathering both into one list, so the
// findings are written together and only once every input has been read.
int Check(tc::KitArguments& kit, const std::string& rulesFile, const std::string& traceFile) {
  const std::optional<tc::ReplayOptions> options = kit.Resolve(std::cerr);
  if (!options) return kBadInput;
  const std::filesystem::path rulesPath =
      rulesFile.empty() ? options->assets / tc::kStoreRulesFile : std::filesystem::absolute(rulesFile);
  const std::optional<std::string> rulesText = ReadFile(rulesPath);
  if (!rulesText) {
    std::cerr << "--rules: cannot read \"" << rulesPath.string() << "\"\n";
    return kBadInput;
  }
  std::map<tc::Channel, tc::StoreRules> rules;
  try {
    rules = tc::ParseStoreRules(*rulesText, rulesPath.string());
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << '\n';
    return kBadInput;
  }
  // A channel without rules is refused instead of passing, so an empty list of findings means that
  // rules were applied.
  const auto channelRules = rules.find(options->channel);
  if (channelRules == rules.end()) {
    std::cerr << rulesPath.string() << ": no rules for the channel " << tc::NameOf(options->channel) << '\n';
    return kBadInput;
  }
  // A placement file that cannot be read is skipped by the loader with an error line; a check
  // without it would judge a set the build does not have.
  int unreadable = 0;
  // For the length of the load, this sink counts the error lines and sends every line to standard
  // error, which keeps the log apart from the findings on standard output.
  engine::SetLogSink([&unreadable](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) ++unreadable;
    std::cerr << line << '\n';
  });
  const std::vector<tc::AdData> placements =
      tc::AdAssetLoader(engine::Resources(options->assets)).LoadChannel(options->channel);
  // Takes the sink off before the function returns, because it holds a reference to the local
  // counter.
  engine::SetLogSink({});
  // One error line is enough to stop, however many placements did load.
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

// Each subcommand has its own KitArguments, so the "record" default of replay cannot reach the
// "sim" of timeline. These objects and the option variables are bound by reference, hence declared
// here, where they outlive the parse.
int main(int argc, char** argv) {
  CLI::App app{"The ad kit's tools: replay a script, turn a play session into an ad timeline, check store rules."};
  // Exactly one subcommand must be given, which is why the last line can take check for granted
  // when the other two were not parsed.
  app.require_subcommand(1);

  CLI::App* replay = app.add_subcommand("replay", "Run the kit on a script and print its decisions as JSON lines.");
  tc::KitArguments replayKit;
  replayKit.AddPlacementOptions(*replay);
  replayKit.AddRunOptions(*replay, "record");
  std::string scriptFile;
  float frameTime = 1.0f / 60.0f;
  std::optional<double> until;
  replay->add_option("--script", scriptFile, "Script of JSON lines")->required();
  replay->add_option("--frame-time", frameTime, "Real seconds per frame")->check(CLI::PositiveNumber);
  replay->add_option("--until", until, "Stop at this time instead of one second after the last event")
      ->check(CLI::NonNegativeNumber);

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
  // Without the run options, check reads the default settings file under the assets folder, and a
  // game trace given to it is replayed on the simulated layer.
  checkKit.AddPlacementOptions(*check);
  std::string rulesFile;
  std::string checkedTrace;
  check->add_option("--rules", rulesFile, "Store rules file (default: ASSETS/ads/store-rules.json)");
  check->add_option("--trace", checkedTrace, "A timeline (trenchcrowd-ads timeline) or the trace of a headless play");

  try {
    // The parser reports a call for help as an exception too. It derives from ParseError, so it
    // has to be caught first; exit then prints the help and gives 0.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Prints the message; the parser's own exit code is dropped so that a bad argument ends with
    // the same status as a bad file.
    app.exit(e);
    return kBadInput;
  }
  if (replay->parsed()) return Replay(replayKit, scriptFile, frameTime, until);
  if (timeline->parsed()) return Timeline(timelineKit, traceFile);
  return Check(checkKit, rulesFile, checkedTrace);
}
