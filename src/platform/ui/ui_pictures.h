#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/texture_atlas.h"

namespace engine {

// A picture placed in the UI atlas, with the border that nine-slice drawing keeps unstretched.
struct UiPicture {
  AtlasRect rect;
  int border = 0;  // pixels kept at each edge; 0 stretches the whole picture
};

// The UI's pictures: NAME.png files in one folder, read once on first use into the shared atlas.
// The folder's pictures.json gives nine-slice borders ({"panel": {"border": 64}, ...}). A faulty
// entry is reported with its member named and its picture stretched whole; a border wider than
// half its picture is reported and narrowed to that. A missing or unreadable picture is reported
// once and then drawn as plain colour.
class UiPictures {
 public:
  UiPictures(std::filesystem::path folder, std::shared_ptr<TextureAtlas> atlas);

  // The picture of that name, or nullptr when it does not exist.
  const UiPicture* Find(const std::string& name);

 private:
  void ReadBorders();
  int FittedBorder(const std::string& name, int border, const Texture& image) const;

  std::filesystem::path folder_;
  std::string bordersFile_;
  std::shared_ptr<TextureAtlas> atlas_;
  std::map<std::string, int, std::less<>> borders_;
  std::map<std::string, std::unique_ptr<UiPicture>, std::less<>> pictures_;  // nullptr: failed
};

}  // namespace engine
