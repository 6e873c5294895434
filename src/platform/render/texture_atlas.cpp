#include "platform/render/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kBorder = 1;

}  // namespace

void TextureAtlas::FillClear(std::size_t fromByte) {
  // Clear texels are white, so that filtering at a picture's edge fades it out instead of darkening it.
  constexpr std::uint8_t kClear[4] = {255, 255, 255, 0};
  std::vector<std::uint8_t>& rgba = texture_->rgba;
  rgba.resize(static_cast<std::size_t>(texture_->width) * texture_->height * 4);
  // Through a plain pointer: a byte stored through the vector may alias its own pointers, which the
  // compiler would then load again for every byte.
  std::uint8_t* const end = rgba.data() + rgba.size();
  for (std::uint8_t* texel = rgba.data() + fromByte; texel < end; texel += 4) std::memcpy(texel, kClear, 4);
}

TextureAtlas::TextureAtlas(int width, int height) {
  texture_->width = width;
  texture_->height = height;
  FillClear(0);
  const std::uint8_t white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                         255, 255, 255, 255, 255, 255, 255, 255};
  // The white block sits at the very corner: its centre must sample pure white.
  for (int row = 0; row < 2; ++row) std::memcpy(&texture_->rgba[static_cast<std::size_t>(row) * width * 4], white + row * 8, 8);
  shelfX_ = 2 + kBorder;
  shelfHeight_ = 2;
  ++texture_->version;
  texture_->rowVersions.assign(static_cast<std::size_t>(height), texture_->version);
}

glm::vec2 TextureAtlas::Uv(glm::vec2 pixel) const {
  return pixel / glm::vec2(static_cast<float>(texture_->width), static_cast<float>(texture_->height));
}

bool TextureAtlas::Reserve(int width, int height, AtlasRect& out) {
  const int paddedWidth = width + kBorder;
  const int paddedHeight = height + kBorder;
  if (paddedWidth > texture_->width) return false;
  if (shelfX_ + paddedWidth > texture_->width) {
    shelfY_ += shelfHeight_ + kBorder;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + paddedHeight > texture_->height) {
    if (texture_->height * 2 > kMaxHeight) return false;
    Grow();
  }
  out = {shelfX_, shelfY_, width, height};
  shelfX_ += paddedWidth;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

void TextureAtlas::Grow() {
  // Rows run from the top, so new rows at the bottom leave every placed pixel in place. (A copy
  // of the smaller texture is replaced as a whole, whatever the new rows' versions say.)
  texture_->height *= 2;
  FillClear(texture_->rgba.size());
  texture_->rowVersions.resize(static_cast<std::size_t>(texture_->height), texture_->version);
  ++growCount_;
}

AtlasRect TextureAtlas::Add(int width, int height, const std::uint8_t* rgba) {
  AtlasRect placed;
  if (width <= 0 || height <= 0 || !Reserve(width, height, placed)) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::uint64_t version = ++texture_->version;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* target = &texture_->rgba[(static_cast<std::size_t>(placed.y + row) * texture_->width + placed.x) * 4];
    std::memcpy(target, rgba + row * rowBytes, rowBytes);
    texture_->rowVersions[static_cast<std::size_t>(placed.y + row)] = version;
  }
  return placed;
}

}  // namespace engine
