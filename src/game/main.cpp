// trenchcrowd: the game. It opens a window and plays; --headless plays without one (fixed frame
// time, scripted input) and prints the outcome.
#include <iostream>

#include <CLI/CLI.hpp>

#include "game/editor/editor_window.h"
#include "game/headless/headless_game.h"
#include "game/window/window_game.h"
#include "platform/core/preferences.h"

int main(int argc, char** argv) {
  CLI::App app{"Trenchcrowd: dig trenches, lead the crowd."};
  tc::GameOptions options;
  bool headless = false;
  int level = -1;
  std::vector<std::string> screenshots;
  std::string editSource;
  std::string editOut;
  std::string size;
  app.add_flag("--headless", headless, "Play without a window and print the outcome as JSON");
  app.add_option("--level", level, "Level to play (the stored level is set to it first)")->check(CLI::NonNegativeNumber);
  app.add_option("--prefs", options.prefsFile,
                 "Preferences file (default: the player's own in a window, a fresh store in memory headless)");
  app.add_option("--seed", options.seed, "Random seed");
  CLI::Option* frameTime =
      app.add_option("--frame-time", options.frameTime, "Headless: seconds per frame")->check(CLI::PositiveNumber);
  CLI::Option* seconds = app.add_option("--seconds", options.seconds,
                                        "Real seconds to play (headless default 60; a window plays until closed)")
                             ->check(CLI::PositiveNumber);
  app.add_flag("--solution", options.solution, "Tap play, then dig the level's authored solution");
  app.add_option("--script", options.scriptFile, "Input script: JSON lines with a \"frame\"")->check(CLI::ExistingFile);
  app.add_flag("--trace", options.trace, "Print what happens as JSON lines");
  app.add_flag("--dump-prefs", options.dumpPrefs, "Print the preference store at the end");
  app.add_option("--channel", options.channel, "Ad channel (default: the kit settings' channel)");
  app.add_option("--ads", options.ads, "Native ad layer: none or sim")->check(CLI::IsMember({"none", "sim"}));
  app.add_option("--ad-fault", options.adFault,
                 "Fault preset of the simulated ad layer: None, RewardAfterClose, CloseTwice, NoClose, NoFill or "
                 "LateFailure");
  app.add_flag("--sound", options.sound, "Headless: play sound through the sound device (the run keeps real time)");
  app.add_option("--scene", options.scene, "Scene to play: game or sandbox (spheres rain on a planet)")
      ->check(CLI::IsMember({"game", "sandbox"}));
  app.add_option("--size", size, "Screen size WxH in pixels (headless default 1080x1920, window 540x960)");
  CLI::Option* edit =
      app.add_option("--edit", editSource, "Edit a level source in the window (Ctrl+S saves it and its built level)")
          ->check(CLI::ExistingFile);
  app.add_option("--out", editOut,
                 "With --edit: the built level Ctrl+S writes (default: for a source in a \"source\" folder, the same "
                 "name in the folder above)");
  CLI::Option* screenshot =
      app.add_option("--screenshot", screenshots, "Headless: draw frame FRAME offscreen into FILE.png (FRAME:FILE.png)");
  try {
    app.parse(argc, argv);
    if (!headless && (screenshot->count() > 0 || frameTime->count() > 0))
      throw CLI::ValidationError("--screenshot and --frame-time need --headless (in a window, F12 takes a screenshot)");
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    for (const std::string& request : screenshots) options.screenshots.push_back(tc::ParseScreenshotRequest(request));
    if (!size.empty()) options.size = tc::ParseSize(size);
  } catch (const std::runtime_error& e) {
    std::cerr << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
  if (level >= 0) options.level = level;
  if (edit->count() > 0) {
    if (headless) {
      std::cerr << "trenchcrowd: --edit needs the window, not --headless\n";
      return 2;
    }
#ifdef __EMSCRIPTEN__
    // The editor's loop holds its state on the stack, which a page's frames cannot keep.
    std::cerr << "trenchcrowd: --edit needs the desktop\n";
    return 2;
#endif
    return tc::RunLevelEditor({.source = editSource, .out = editOut, .size = options.size,
                               .seconds = seconds->count() > 0 ? options.seconds : 0.0},
                              std::cout, std::cerr);
  }
  if (headless) return tc::RunHeadlessGame(options, std::cout, std::cerr);

  if (seconds->count() == 0) options.seconds = 0.0f;
  options.sound = true;  // a window is played in real time, with its sound
  if (options.prefsFile.empty()) options.prefsFile = engine::Preferences::DefaultPath().string();
  return tc::RunWindowGame(options, std::cout, std::cerr);
}
