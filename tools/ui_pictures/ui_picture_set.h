#pragma once
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace tc::pictures {

// One of the screens' pictures as the tool writes it: assets/ui/NAME.png, with its nine-slice
// border (0: stretched whole) in pictures.json.
struct UiPictureFile {
  std::string name;
  engine::Texture picture;
  int border = 0;
};

// Every picture of the screens, drawn in code in the game's one bright style.
std::vector<UiPictureFile> DrawUiPictures();

}  // namespace tc::pictures
