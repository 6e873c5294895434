/*
 * Looks up UI pictures by name, loading a PNG into the shared atlas on its first request and
 * answering later requests from a map. The constructor fills the border table before any lookup
 * can happen, and Find copies a border from it into the picture it has just placed. Failures are
 * stored too, as null entries, so a bad name is tried and logged once.
 */
#include "platform/ui/ui_pictures.h"

#include <fstream>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"

namespace engine {

UiPictures::UiPictures(std::filesystem::path folder, std::shared_ptr<TextureAtlas> atlas)
    : folder_(std::move(folder)), atlas_(std::move(atlas)) {
  ReadBorders();
}

void UiPictures::ReadBorders() {
  const std::filesystem::path path = folder_ / "pictures.json";
  std::ifstream file(path);
  if (!file) return;
  try {
    const Json manifest = Json::parse(file);
    // An entry without a whole "border" value throws and ends the loop, but the borders stored
    // before it stay in use.
    for (const auto& [name, entry] : manifest.items()) borders_[name] = entry.at("border").get<int>();
  } catch (const JsonError& error) {
    LogError(path.string() + ": " + error.what());
  }
}

const UiPicture* UiPictures::Find(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second.get();
  std::unique_ptr<UiPicture> picture;
  std::string error;
  const std::string path = (folder_ / (name + ".png")).string();
  if (const std::optional<Texture> image = LoadPng(path, &error)) {
    picture = std::make_unique<UiPicture>();
    picture->rect = atlas_->Add(image->width, image->height, image->rgba.data());
    if (auto border = borders_.find(name); border != borders_.end()) picture->border = border->second;
    if (picture->rect.width == 0) {
      LogError("UI picture " + path + " does not fit the atlas");
      picture.reset();
    }
  } else {
    LogWarning("UI picture \"" + name + "\" missing: " + error);
  }
  return pictures_.emplace(name, std::move(picture)).first->second.get();
}

}  // namespace engine
