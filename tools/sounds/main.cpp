// trenchcrowd-sounds: writes the game's synthesized clips as WAV files.
//   trenchcrowd-sounds OUT_DIR   (the game reads them from assets/audio)
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "sound_synth.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the game's sound clips (NAME.wav) into a folder."};
  std::string outDir;
  app.add_option("out", outDir, "Folder to write into")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    std::filesystem::create_directories(outDir);
    for (const tc::SynthClip& clip : tc::SynthesizeGameClips()) {
      const std::filesystem::path path = std::filesystem::path(outDir) / (clip.name + ".wav");
      engine::WriteWav(path, clip.sound);
      std::cout << "{\"wrote\": \"" << path.string() << "\", \"seconds\": " << clip.sound.seconds()
                << ", \"loop\": " << (clip.loop ? "true" : "false") << ", \"peak_dbfs\": " << tc::PeakDbfs(clip.sound)
                << ", \"end_step\": " << tc::EndStep(clip) << "}\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "trenchcrowd-sounds: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
