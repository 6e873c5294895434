#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/frame_copy.h"
#include "platform/render/gl.h"
#include "platform/render/gl_test_surface.h"

namespace {

// A colour texture of that size attached to a new frame buffer, filled with the pixels (rows
// from the bottom, as GL keeps them).
struct Target {
  GLuint frameBuffer = 0, texture = 0;

  Target(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // As the surface makes its frames: clamped at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  ~Target() {
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteTextures(1, &texture);
  }
};

std::vector<std::uint8_t> Copied(engine::FrameCopy& copy, const Target& frame, glm::ivec2 frameSize, glm::ivec2 size) {
  Target target(size, std::vector<std::uint8_t>(static_cast<size_t>(size.x) * size.y * 4, 0));
  glViewport(0, 0, size.x, size.y);
  copy.Draw(frame.texture, frameSize, size);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

TEST(FrameCopy, CopiesTexelForPixelAndScalesToAnotherSize) {
  engine::GlSurface& surface = tctest::TestSurface();
  surface.MakeCurrent();
  std::string error;
  auto copy = engine::FrameCopy::Build(surface.api(), &error);
  ASSERT_TRUE(copy) << error;

  // Every texel differs from its neighbours, and its alpha is kept too: an offset, a flip or a
  // filtered read shows.
  const glm::ivec2 frameSize(37, 23);
  std::vector<std::uint8_t> pattern;
  for (int y = 0; y < frameSize.y; ++y)
    for (int x = 0; x < frameSize.x; ++x)
      pattern.insert(pattern.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                     static_cast<std::uint8_t>((x * y) % 251), static_cast<std::uint8_t>(255 - x)});
  const Target frame(frameSize, pattern);
  EXPECT_EQ(Copied(*copy, frame, frameSize, frameSize), pattern);

  // Twice the size: each texel covers two by two pixels, its own colour where no neighbour mixes
  // in (a flat half on each side).
  std::vector<std::uint8_t> halves;
  for (int y = 0; y < frameSize.y; ++y)
    for (int x = 0; x < frameSize.x; ++x)
      halves.insert(halves.end(), {static_cast<std::uint8_t>(x < frameSize.x / 2 ? 200 : 10), 50, 90, 255});
  const Target split(frameSize, halves);
  const glm::ivec2 doubled = frameSize * 2;
  const std::vector<std::uint8_t> scaled = Copied(*copy, split, frameSize, doubled);
  auto red = [&](int x, int y) { return scaled[(static_cast<size_t>(y) * doubled.x + x) * 4]; };
  EXPECT_EQ(red(0, 0), 200);
  EXPECT_EQ(red(doubled.x - 1, doubled.y - 1), 10);
  // Where the halves meet, the filter blends them.
  const int middle = red(frameSize.x - 1, frameSize.y);
  EXPECT_GT(middle, 10);
  EXPECT_LT(middle, 200);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
