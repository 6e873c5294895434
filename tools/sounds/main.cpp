// trenchcrowd-sounds: writes the game's synthesized clips as WAV files.
//   trenchcrowd-sounds OUT_DIR   (the game reads them from assets/audio)
#include <filesystem>
#include <iostream>

#include "platform/cli/command_line.h"
#include "sound_synth.h"

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd-sounds", "Writes the game's sound clips (NAME.wav) into a folder.");
  std::string outDir;
  commandLine.app().add_option("OUT_DIR", outDir, "Folder to write into")->required();
  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;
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
    return commandLine.Fail(engine::kExitFailed, e.what());
  }
  return engine::kExitSuccess;
}
