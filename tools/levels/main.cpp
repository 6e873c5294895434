// trenchcrowd-levels: authoring of level files.
//   build SOURCE OUT   digs the source's pits into solid ground and writes the level file
//   check FILE...      reads level files the way the game does and reports the first problem
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "game/level_file.h"
#include "platform/core/json.h"
#include "game/level_builder.h"

namespace {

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
  {
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << tc::LevelToJson(level).dump(1) << '\n';
    out.close();
    if (!out) throw tc::LevelFileError(outPath + ": cannot be written");
  }
  // What was written is read back as check reads it: a build never leaves a file check refuses.
  try {
    tc::LoadLevelFile(outPath);
  } catch (const tc::LevelFileError&) {
    std::filesystem::remove(outPath);
    throw;
  }
  std::cout << "{\"built\": " << engine::JsonText(outPath) << ", \"objects\": " << level.objects.size()
            << ", \"strokes\": " << level.solution.size() << "}\n";
  return 0;
}

int Check(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const tc::LevelDefinition level = tc::LoadLevelFile(file);
    std::cout << "{\"ok\": " << engine::JsonText(file) << ", \"name\": " << engine::JsonText(level.name) << "}\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds and checks Trenchcrowd level files."};
  app.require_subcommand(1);
  std::string source, out;
  std::vector<std::string> files;
  CLI::App* build = app.add_subcommand("build", "Dig a level source's pits and write its level file");
  build->add_option("SOURCE", source, "Level source (JSON)")->required();
  build->add_option("OUT", out, "Level file to write")->required();
  CLI::App* check = app.add_subcommand("check", "Read level files as the game does");
  check->add_option("FILE", files, "Level files")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    return build->parsed() ? Build(source, out) : Check(files);
  } catch (const tc::LevelFileError& e) {
    std::cerr << "trenchcrowd-levels: " << e.what() << '\n';
    return 2;
  }
}
