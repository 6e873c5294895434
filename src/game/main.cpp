// trenchcrowd: the game. --headless plays without a window (fixed frame time, scripted input) and
// prints the outcome; without it, until the window lands, the game plays its first level's
// authored solution headless and prints what happened.
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/headless/headless_game.h"

int main(int argc, char** argv) {
  CLI::App app{"Trenchcrowd: dig trenches, lead the crowd."};
  tc::HeadlessOptions options;
  bool headless = false;
  int level = -1;
  app.add_flag("--headless", headless, "Play without a window and print the outcome as JSON");
  app.add_option("--level", level, "Level to play (the stored level is set to it first)")->check(CLI::NonNegativeNumber);
  app.add_option("--prefs", options.prefsFile, "Preferences file (default: a fresh store in memory)");
  app.add_option("--seed", options.seed, "Random seed");
  app.add_option("--frame-time", options.frameTime, "Seconds per frame")->check(CLI::PositiveNumber);
  app.add_option("--seconds", options.seconds, "Real seconds to play")->check(CLI::PositiveNumber);
  app.add_flag("--solution", options.solution, "Tap play, then dig the level's authored solution");
  app.add_option("--script", options.scriptFile, "Input script: JSON lines with a \"frame\"")->check(CLI::ExistingFile);
  app.add_flag("--trace", options.trace, "Print what happens as JSON lines");
  app.add_flag("--dump-prefs", options.dumpPrefs, "Print the preference store at the end");
  app.add_option("--channel", options.channel, "Ad channel (default: the kit settings' channel)");
  app.add_option("--ads", options.ads, "Native ad layer: none or sim")->check(CLI::IsMember({"none", "sim"}));
  app.add_flag("--sound", options.sound, "Play sound through the sound device (the run keeps real time)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (level >= 0) options.level = level;
  if (!headless) {
    std::cerr << "trenchcrowd: no window yet; playing the first level's solution headless.\n";
    options.solution = options.trace = true;
    if (!options.level) options.level = 0;
  }
  return tc::RunHeadlessGame(options, std::cout, std::cerr);
}
