// trenchcrowd-levels: authoring of level files.
//   build SOURCE OUT   digs the source's pits into solid ground and writes the level file
//   check FILE...      reads level files the way the game does and checks their route rules
//   prove FILE...      plays each level headless: its solution, no digging and naive digs
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/level_builder.h"
#include "game/level_file.h"
#include "game/level_route_check.h"
#include "game/level_proof.h"
#include "platform/cli/command_line.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace {

// A level that reads well but breaks a route rule: a failed check, not bad input.
class RouteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The level's route problems as one error naming the file.
void RequireRoute(const tc::LevelDefinition& level, const std::string& file) {
  const std::vector<std::string> problems = tc::CheckLevelRoute(level);
  if (problems.empty()) return;
  std::string message = file + ": " + problems.front();
  for (size_t i = 1; i < problems.size(); ++i) message += "; " + problems[i];
  throw RouteError(message);
}

int Build(const std::string& sourcePath, const std::string& outPath) {
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) throw tc::LevelFileError(sourcePath + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  engine::Json source;
  try {
    source = engine::ParseJson(text.str());
  } catch (const engine::JsonError& e) {
    throw tc::LevelFileError(sourcePath + ": not JSON (" + e.what() + ")");
  }
  const tc::LevelDefinition level = tc::BuildLevel(source, sourcePath);
  RequireRoute(level, sourcePath);
  const std::string built = tc::LevelToJson(level).dump(1) + "\n";
  // Read as check reads it before anything is replaced: a build never leaves a file check refuses.
  tc::ParseLevel(engine::ParseJson(built), outPath);
  tc::ReplaceAuthoredFile(outPath, built);
  std::cout << "{\"built\": " << engine::JsonText(outPath) << ", \"objects\": " << level.objects.size()
            << ", \"strokes\": " << level.solution.size() << "}\n";
  return 0;
}

int Check(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const tc::LevelDefinition level = tc::LoadLevelFile(file);
    RequireRoute(level, file);
    std::cout << "{\"ok\": " << engine::JsonText(file) << ", \"name\": " << engine::JsonText(level.name) << "}\n";
  }
  return 0;
}

// Every file is proved, so that one run names every failing level.
int Prove(const std::vector<std::string>& files) {
  int failures = 0;
  for (const std::string& file : files) {
    const tc::LevelProof proof = tc::ProveLevel(file);
    std::cout << engine::JsonText(proof.report) << std::endl;
    if (!proof.ok) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd-levels", "Builds, checks and proves Trenchcrowd level files.");
  CLI::App& app = commandLine.app();
  app.require_subcommand(1);
  std::string source, out;
  std::vector<std::string> files;
  CLI::App* build = app.add_subcommand("build", "Dig a level source's pits and write its level file");
  build->add_option("SOURCE", source, "Level source (JSON)")->required();
  build->add_option("OUT", out, "Level file to write")->required();
  CLI::App* check = app.add_subcommand("check", "Read level files as the game does and check their routes");
  check->add_option("FILE", files, "Level files")->required();
  CLI::App* prove = app.add_subcommand("prove", "Play level files headless and prove them playable");
  prove->add_option("FILE", files, "Level files")->required();
  // The game's own diagnostic lines (grid saves, plays) would drown the reports; warnings and
  // errors still show, and --verbose shows everything.
  if (!engine::LogKeeps(engine::LogLevel::Debug)) engine::SetLogVerbosity(engine::LogLevel::Warning);
  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
  try {
    if (build->parsed()) return Build(source, out);
    if (check->parsed()) return Check(files);
    return Prove(files);
  } catch (const RouteError& e) {
    return commandLine.Fail(engine::kExitFailed, e.what());
  } catch (const tc::LevelFileError& e) {
    return commandLine.Fail(engine::kExitUsage, e.what());
  }
}
