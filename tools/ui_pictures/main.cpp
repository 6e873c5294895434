// Draws the UI's pictures in code and writes them as PNG files, with the nine-slice borders in
// pictures.json: trenchcrowd-ui-pictures OUTPUT_FOLDER (the game reads assets/ui).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/json.h"
#include "platform/render/png_file.h"
#include "ui_picture_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: trenchcrowd-ui-pictures OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  engine::OrderedJson borders = engine::OrderedJson::object();
  for (const tc::pictures::UiPictureFile& file : tc::pictures::DrawUiPictures()) {
    std::string error;
    if (!engine::SavePng(file.picture, (folder / (file.name + ".png")).string(), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (file.border > 0) borders[file.name] = {{"border", file.border}};
  }
  std::ofstream manifest(folder / "pictures.json");
  manifest << borders.dump(2) << "\n";
  if (!manifest) {
    std::fprintf(stderr, "%s could not be written\n", (folder / "pictures.json").string().c_str());
    return 1;
  }
  return 0;
}
