#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory as the renderer reads it: RGBA8 pixels, rows from the top, not
// premultiplied. The renderer uploads it again only when its version changed, so a glyph atlas
// that grows bumps the version and a picture that never changes is uploaded once.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::uint64_t version = 0;       // bumped by whoever changes the pixels
  // For a picture changed in parts (an atlas that gains a glyph): the version at which each row
  // last changed, so that a copy of an earlier version takes only the rows changed since. Empty
  // when any change may be anywhere.
  std::vector<std::uint64_t> rowVersions;
};

}  // namespace engine
