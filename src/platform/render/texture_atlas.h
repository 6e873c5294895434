#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace engine {

// A pixel rectangle in an atlas: x to the right, y down from the texture's top row.
struct AtlasRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Packs many small pictures (glyphs, icons, panels) into one texture, so that the UI draws them in
// one batch. Rows of equal-height shelves; when the texture is full it doubles its height, which
// keeps every placed rectangle's pixels where they were but changes normalised coordinates: read
// `texture().height` again (or compare `growCount()`) after adding. A 2 × 2 white block at the top
// left serves plain-coloured quads.
class TextureAtlas {
 public:
  explicit TextureAtlas(int width = 1024, int height = 1024);

  // Reserves a rectangle and copies the RGBA8 pixels (rows from the top) into it, with a one-pixel
  // clear border so filtering never bleeds between neighbours. Returns a zero rectangle when the
  // picture is wider than the atlas or the atlas reached its largest size.
  AtlasRect Add(int width, int height, const std::uint8_t* rgba);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // How many times the texture has grown; normalised coordinates taken before a growth are stale.
  int growCount() const { return growCount_; }
  // Normalised texture coordinates of a pixel position (y down), for the current size.
  glm::vec2 Uv(glm::vec2 pixel) const;
  // The coordinates of the white block's centre.
  glm::vec2 WhiteUv() const { return Uv({1.0f, 1.0f}); }

  static constexpr int kMaxHeight = 8192;

 private:
  bool Reserve(int width, int height, AtlasRect& out);
  void Grow();
  void FillClear(std::size_t fromByte);  // clears the bytes from that offset on

  std::shared_ptr<Texture> texture_ = std::make_shared<Texture>();
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int growCount_ = 0;
};

}  // namespace engine
