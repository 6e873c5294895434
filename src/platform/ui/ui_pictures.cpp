#include "platform/ui/ui_pictures.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/render/png_file.h"
#include "platform/ui/picture_borders.h"

namespace engine {
namespace {

// Far more than a list of borders needs; a larger file is no list of ours.
constexpr std::size_t kLargestBordersFile = 64 * 1024;

}  // namespace

UiPictures::UiPictures(std::filesystem::path folder, std::shared_ptr<TextureAtlas> atlas)
    : folder_(std::move(folder)), atlas_(std::move(atlas)) {
  ReadBorders();
}

void UiPictures::ReadBorders() {
  bordersFile_ = (folder_ / "pictures.json").string();
  const RegularFileText file = ReadRegularFile(bordersFile_, kLargestBordersFile);
  using Status = RegularFileText::Status;
  if (file.status == Status::Absent) return;
  if (file.status != Status::Read) {
    const std::string why = file.status == Status::TooLarge ? "larger than " + std::to_string(kLargestBordersFile / 1024) + " KiB"
                                                              : file.problem;
    LogError(bordersFile_ + ": " + why);
    return;
  }
  PictureBorders read = ParsePictureBorders(file.text);
  for (const std::string& problem : read.problems) LogError(bordersFile_ + ": " + problem);
  borders_ = std::move(read.borders);
}

// Each slice of the nine must lie inside the picture, or it would sample its neighbours in the atlas.
int UiPictures::FittedBorder(const std::string& name, int border, const Texture& image) const {
  const int widest = std::min(image.width, image.height) / 2;
  if (border <= widest) return border;
  LogError(bordersFile_ + ": member \"" + name + ".border\": " + std::to_string(border) + " is more than half of the picture's " +
           std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels; " + std::to_string(widest) + " is used");
  return widest;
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
    if (auto border = borders_.find(name); border != borders_.end()) picture->border = FittedBorder(name, border->second, *image);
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
