#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/texture_atlas.h"

namespace {

// The GPU copy's pixels, in the order the picture stores its rows.
std::vector<std::uint8_t> ReadBack(unsigned texture, int width, int height) {
  GLuint frameBuffer = 0;
  glGenFramebuffers(1, &frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &frameBuffer);
  return pixels;
}

std::vector<std::uint8_t> Pattern(glm::ivec2 size, std::uint8_t seed) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < size.x * size.y; ++i)
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(seed + i), static_cast<std::uint8_t>(i * 3), seed, 200});
  return pixels;
}

// A picture on the first shelf, one that opens a second shelf, one that makes the atlas grow.
TEST(GpuTextureCache, AnAtlasThatGainsPicturesHasAGpuCopyEqualToItsPixels) {
  tctest::TestSurface().MakeCurrent();
  engine::GpuTextureCache cache;
  engine::TextureAtlas atlas(64, 32);
  const std::shared_ptr<engine::Texture>& texture = atlas.texture();
  cache.Get(texture);
  std::uint8_t seed = 1;
  for (const glm::ivec2 size : {glm::ivec2(5, 4), glm::ivec2(60, 6), glm::ivec2(10, 30)}) {
    atlas.Add(size.x, size.y, Pattern(size, seed++).data());
    const unsigned copy = cache.Get(texture);
    EXPECT_EQ(ReadBack(copy, texture->width, texture->height), texture->rgba) << size.x << "x" << size.y;
  }
  EXPECT_EQ(texture->height, 64);
}

// Rows a change does not mark keep what the GPU had: only the marked ones travel.
TEST(GpuTextureCache, OnlyTheRowsMarkedChangedAreSentAgain) {
  tctest::TestSurface().MakeCurrent();
  engine::GpuTextureCache cache;
  auto picture = std::make_shared<engine::Texture>();
  picture->width = 4;
  picture->height = 6;
  picture->rgba = Pattern({4, 6}, 7);
  picture->version = 1;
  picture->rowVersions.assign(6, 1);
  const std::vector<std::uint8_t> before = picture->rgba;
  cache.Get(picture);

  const size_t row = 4 * 4;
  std::fill(picture->rgba.begin() + 2 * row, picture->rgba.begin() + 3 * row, 9);  // marked
  std::fill(picture->rgba.begin() + 5 * row, picture->rgba.begin() + 6 * row, 9);  // not marked
  picture->version = 2;
  picture->rowVersions[2] = 2;
  std::vector<std::uint8_t> expected = before;
  std::fill(expected.begin() + 2 * row, expected.begin() + 3 * row, 9);
  EXPECT_EQ(ReadBack(cache.Get(picture), 4, 6), expected);

  // A picture that does not say which rows changed is sent whole.
  picture->rowVersions.clear();
  picture->version = 3;
  EXPECT_EQ(ReadBack(cache.Get(picture), 4, 6), picture->rgba);
}

}  // namespace
