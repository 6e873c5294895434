// trenchcrowd: the game. It opens a window and plays; --headless plays without one (fixed frame
// time, scripted input) and prints the outcome.
#include <iostream>

#include "game/display_settings.h"
#include "game/editor/editor_window.h"
#include "game/headless/headless_game.h"
#include "game/window/window_game.h"
#include "platform/cli/command_line.h"
#include "platform/core/disk_log.h"
#include "platform/core/preferences.h"
#include "platform/core/time_limits.h"

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd", "Trenchcrowd: dig trenches, lead the crowd.");
  CLI::App& app = commandLine.app();
  tc::GameOptions options;
  bool headless = false;
  int level = -1;
  std::vector<std::string> screenshots;
  std::string editSource;
  std::string editOut;
  std::string size;
  app.add_flag("--headless", headless, "Play without a window and print the outcome as JSON");
  CLI::Option* levelOption = app.add_option("--level", level, "Level to play (the stored level is set to it first)")
                                 ->check(engine::InRange(0, 100000));
  CLI::Option* prefs =
      app.add_option("--prefs", options.prefsFile,
                     "Preferences file (default: the player's own in a window, a fresh store in memory headless)");
  CLI::Option* seed = app.add_option("--seed", options.seed, "Random seed");
  CLI::Option* frameTime = app.add_option("--frame-time", options.frameTime, "Headless: seconds per frame")
                               ->check(engine::InRange(engine::kShortestFrameTime, engine::kLongestFrameTime));
  CLI::Option* seconds = app.add_option("--seconds", options.seconds,
                                        "Real seconds to play (headless default 60; a window plays until closed)")
                             ->check(engine::AboveAndAtMost(0, engine::kLongestRun));
  CLI::Option* solution =
      app.add_flag("--solution", options.solution, "Tap play, then dig the level's authored solution");
  CLI::Option* script = app.add_option("--script", options.scriptFile, "Input script: JSON lines with a \"frame\"")
                            ->check(CLI::ExistingFile);
  CLI::Option* trace = app.add_flag("--trace", options.trace, "Print what happens as JSON lines");
  CLI::Option* dumpPrefs = app.add_flag("--dump-prefs", options.dumpPrefs, "Print the preference store at the end");
  CLI::Option* channel =
      app.add_option("--channel", options.channel, "Ad channel (default: the kit settings' channel)");
  CLI::Option* ads =
      app.add_option("--ads", options.ads, "Native ad layer: none or sim")->check(CLI::IsMember({"none", "sim"}));
  CLI::Option* adFault =
      app.add_option("--ad-fault", options.adFault,
                     "Fault preset of the simulated ad layer: None, RewardAfterClose, CloseTwice, NoClose, NoFill or "
                     "LateFailure");
  CLI::Option* sound =
      app.add_flag("--sound", options.sound, "Headless: play sound through the sound device (the run keeps real time)");
  CLI::Option* scene =
      app.add_option("--scene", options.scene, "Scene to play: game or sandbox (spheres rain on a planet)")
          ->check(CLI::IsMember({"game", "sandbox"}));
  app.add_option("--size", size, "Screen size WxH in pixels (headless default 1080x1920, window 540x960)");
  CLI::Option* edit =
      app.add_option("--edit", editSource, "Edit a level source in the window (Ctrl+S saves it and its built level)")
          ->check(CLI::ExistingFile);
  CLI::Option* out = app.add_option(
      "--out", editOut,
      "With --edit: the built level Ctrl+S writes (default: for a source in a \"source\" folder, the same "
      "name in the folder above)");
  std::string antiAliasing;
  CLI::Option* aa =
      app.add_option("--aa", antiAliasing,
                     "Anti-aliasing: msaa, post (one edge-smoothing pass) or off (default: \"antiAliasing\" in "
                     "display.json beside the preferences, else post on a software renderer and msaa on a GPU)")
          ->check(CLI::IsMember({"msaa", "post", "off"}));
  CLI::Option* screenshot = app.add_option("--screenshot", screenshots,
                                           "Headless: draw frame FRAME offscreen into FILE.png (FRAME:FILE.png)");
  // What only a headless run or only the editor uses is refused elsewhere, not ignored.
  CLI::Option* headlessFlag = app.get_option("--headless");
  out->needs(edit);
  for (CLI::Option* option : {headlessFlag, levelOption, prefs, seed, frameTime, solution, script, trace, dumpPrefs,
                              channel, ads, adFault, sound, scene, screenshot, aa})
    edit->excludes(option);
  for (CLI::Option* option : {screenshot, frameTime}) option->needs(headlessFlag);
  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
  try {
    for (const std::string& request : screenshots) options.screenshots.push_back(tc::ParseScreenshotRequest(request));
    if (!size.empty()) options.size = tc::ParseSize(size);
    if (!antiAliasing.empty()) options.antiAliasing = *engine::ParseAntiAliasing(antiAliasing);
  } catch (const std::runtime_error& e) {
    return commandLine.Fail(engine::kExitUsage, e.what());
  }
  if (level >= 0) options.level = level;
  if (headless) {
    options.antiAliasing = tc::ChosenAntiAliasing(options, std::cerr);
    return tc::RunHeadlessGame(options, std::cout, std::cerr);
  }

  // A window may be started from a desktop menu, where nobody reads standard error. The log lives
  // as long as the program: in a browser the game plays on after main returns.
  static engine::DiskLog diskLog(engine::LogFile::DefaultPath(), "trenchcrowd " + std::string(engine::ProgramVersion()));
  if (edit->count() > 0) {
#ifdef __EMSCRIPTEN__
    // The editor's loop holds its state on the stack, which a page's frames cannot keep.
    return commandLine.Fail(engine::kExitUsage, "--edit needs the desktop");
#endif
    return tc::RunLevelEditor({.source = editSource,
                               .out = editOut,
                               .size = options.size,
                               .seconds = seconds->count() > 0 ? options.seconds : 0.0},
                              std::cout, diskLog.errors());
  }
  if (seconds->count() == 0) options.seconds = 0.0f;
  options.sound = true;  // a window is played in real time, with its sound
  if (options.prefsFile.empty()) options.prefsFile = engine::Preferences::DefaultPath().string();
  options.antiAliasing = tc::ChosenAntiAliasing(options, diskLog.errors());
  return tc::RunWindowGame(options, std::cout, diskLog.errors());
}
