// Draws the UI's pictures in code and writes them as PNG files, with the nine-slice borders in
// pictures.json: trenchcrowd-ui-pictures OUTPUT_FOLDER (the game reads assets/ui).
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cli/command_line.h"
#include "platform/core/json.h"
#include "platform/render/png_file.h"
#include "ui_picture_set.h"

int main(int argc, char** argv) {
  engine::CommandLine commandLine("trenchcrowd-ui-pictures",
                                  "Draws the screens' pictures (NAME.png and pictures.json) into a folder.");
  std::string folderName;
  commandLine.app().add_option("OUTPUT_FOLDER", folderName, "Folder to write into")->required();
  if (const std::optional<int> code = commandLine.Parse(argc, argv)) return *code;

  const std::filesystem::path folder = folderName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return commandLine.Fail(engine::kExitFailed, folder.string() + ": cannot be made: " + error.message());
  engine::OrderedJson borders = engine::OrderedJson::object();
  for (const tc::pictures::UiPictureFile& file : tc::pictures::DrawUiPictures()) {
    std::string saveError;
    if (!engine::SavePng(file.picture, (folder / (file.name + ".png")).string(), &saveError))
      return commandLine.Fail(engine::kExitFailed, saveError);
    if (file.border > 0) borders[file.name] = {{"border", file.border}};
  }
  std::ofstream manifest(folder / "pictures.json");
  manifest << borders.dump(2) << "\n";
  if (!manifest) return commandLine.Fail(engine::kExitFailed, (folder / "pictures.json").string() + ": cannot be written");
  return engine::kExitSuccess;
}
