/*
 * Draws two-coloured frames on the offscreen surface and reads them back to check size, row order
 * and alpha. The tests share one surface for the whole process, so its size and GL state carry
 * over from one to the next. A frame runs from BeginFrame through EndFrame to ReadPixels, with
 * Present optional before the read.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "platform/render/gl_test_surface.h"

namespace {

// Row 0 is the top one, at four bytes a pixel: (10, 2) in a 64-wide picture starts at (2 * 64 +
// 10) * 4 = 552. The coordinates must lie inside the picture.
glm::ivec4 PixelAt(const engine::Texture& picture, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
  return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2], picture.rgba[i + 3]};
}

// Clears the frame, then the upper half (GL's y grows upwards) in another colour.
engine::Texture DrawTwoHalves(engine::GlSurface& surface, glm::ivec2 size) {
  surface.BeginFrame(size);
  glClearColor(0.0f, 0.0f, 1.0f, 0.5f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // The subtraction gives the upper part the spare row when the height is odd.
  glScissor(0, size.y / 2, size.x, size.y - size.y / 2);
  glClearColor(1.0f, 0.0f, 0.0f, 0.5f);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear obeys the scissor, so leaving it on would confine later clears on this shared context
  // to the upper half.
  glDisable(GL_SCISSOR_TEST);
  surface.EndFrame();
  return surface.ReadPixels();
}

TEST(GlSurface, ReadsBackTheFrameWithRowsFromTheTopAndOpaqueAlpha) {
  engine::GlSurface& surface = tctest::TestSurface();
  EXPECT_EQ(surface.videoDriver(), "offscreen");
  const engine::Texture picture = DrawTwoHalves(surface, {64, 48});
  ASSERT_EQ(picture.width, 64);
  ASSERT_EQ(picture.height, 48);
  EXPECT_EQ(PixelAt(picture, 10, 2), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(picture, 10, 45), glm::ivec4(0, 0, 255, 255));
  surface.Present();

  // A new frame size makes new buffers; the picture follows it.
  const engine::Texture wide = DrawTwoHalves(surface, {100, 20});
  EXPECT_EQ(wide.width, 100);
  EXPECT_EQ(wide.height, 20);
  // The last column of the first row and the first column of the last row would show a stale width
  // or height.
  EXPECT_EQ(PixelAt(wide, 99, 0), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(wide, 0, 19), glm::ivec4(0, 0, 255, 255));
}

TEST(GlSurface, AFrameShownOnTheWindowStillReadsBack) {
  engine::GlSurface& surface = tctest::TestSurface();
  // The window's own size (resolved straight onto it) and another (resolved, then scaled).
  for (const glm::ivec2 size : {surface.drawableSize(), glm::ivec2(64, 48)}) {
    DrawTwoHalves(surface, size);
    surface.Present();
    const engine::Texture picture = surface.ReadPixels();
    ASSERT_EQ(picture.width, size.x);
    EXPECT_EQ(PixelAt(picture, 1, 1), glm::ivec4(255, 0, 0, 255)) << size.x;
    EXPECT_EQ(PixelAt(picture, 1, size.y - 2), glm::ivec4(0, 0, 255, 255)) << size.x;
  }
}

TEST(GlSurface, ResizeChangesTheDrawableSize) {
  engine::GlSurface& surface = tctest::TestSurface();
  surface.Resize(300, 200);
  EXPECT_EQ(surface.drawableSize(), glm::ivec2(300, 200));
}

}  // namespace
