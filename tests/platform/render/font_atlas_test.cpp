/*
 * Lays out short texts and checks the quads against the atlas texture they point into. Layout both
 * places the glyphs and draws those the atlas does not hold yet, so a later call may change the
 * texture and even its size. Quad positions are in pixels with y growing upwards and the block's
 * top at zero, so text lies at negative y.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/font_atlas.h"

namespace {

using engine::FontAtlas;
using engine::GlyphQuad;
using engine::TextAlign;
using engine::TextLayout;
using engine::TextStyle;
using engine::TextureAtlas;

// The strongest coverage inside a quad's texels.
int PeakCoverage(const engine::Texture& texture, const GlyphQuad& quad) {
  // Adding a half rounds to the nearest texel; a product such as 11.9999 would otherwise be cut to
  // 11 and shift the window by one.
  const int x0 = static_cast<int>(quad.uvMin.x * texture.width + 0.5f);
  const int y0 = static_cast<int>(quad.uvMin.y * texture.height + 0.5f);
  const int x1 = static_cast<int>(quad.uvMax.x * texture.width + 0.5f);
  const int y1 = static_cast<int>(quad.uvMax.y * texture.height + 0.5f);
  int peak = 0;
  // The far edges are excluded, so neighbouring glyphs are not read, and an empty quad gives 0.
  // Offset 3 picks the alpha byte, which holds the coverage.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) peak = std::max<int>(peak, texture.rgba[(static_cast<std::size_t>(y) * texture.width + x) * 4 + 3]);
  return peak;
}

TEST(FontAtlas, ChineseGlyphsAreRasterisedOnceWithTheirCoverage) {
  FontAtlas font;
  const TextLayout layout = font.Layout("等级 3", {.pixelSize = 48});
  ASSERT_EQ(layout.quads.size(), 3u);  // the space has no picture
  for (const GlyphQuad& quad : layout.quads) {
    EXPECT_GT(PeakCoverage(*font.texture(), quad), 200);
    EXPECT_LE(quad.max.y, 0.0f);
    // The quad is as wide in pixels as its picture is in texels, so glyphs are shown unscaled.
    EXPECT_EQ(quad.max.x - quad.min.x, std::round((quad.uvMax.x - quad.uvMin.x) * font.texture()->width));
  }
  // Chinese characters are about one em wide; the digit is narrower.
  EXPECT_NEAR(layout.quads[0].max.x - layout.quads[0].min.x, 44.0f, 6.0f);
  EXPECT_LT(layout.quads[2].max.x - layout.quads[2].min.x, 32.0f);

  const auto version = font.texture()->version;
  const TextLayout again = font.Layout("等级 3", {.pixelSize = 48});
  EXPECT_EQ(font.texture()->version, version) << "cached glyphs are not drawn again";
  EXPECT_EQ(again.quads[1].uvMin, layout.quads[1].uvMin);
}

TEST(FontAtlas, LinesAlignmentAndWrappingShapeTheBlock) {
  FontAtlas font;
  const TextLayout one = font.Layout("金币", {.pixelSize = 40});
  const TextLayout two = font.Layout("金币\n金币金币", {.pixelSize = 40, .lineSpacing = 1.5f, .align = TextAlign::Center});
  EXPECT_FLOAT_EQ(two.width, 2.0f * one.width);
  // The first line counts once and the second adds the spacing: 1 + 1.5 = 2.5 line heights.
  EXPECT_FLOAT_EQ(two.height, one.lineHeight * 2.5f);
  ASSERT_EQ(two.lineWidths.size(), 2u);
  // The short line is centred over the long one and sits one and a half lines lower.
  EXPECT_NEAR(two.quads[0].min.x, one.quads[0].min.x + one.width / 2.0f, 1.0f);
  // Quads 0 and 2 show the same character, so their own offsets cancel out and only the line step
  // remains.
  EXPECT_NEAR(two.quads[0].min.y - two.quads[2].min.y, one.lineHeight * 1.5f, 1.0f);

  // The limit is the width of the first two words plus one pixel of slack, so just the third word
  // has to move down.
  const TextLayout wrapped = font.Layout("tap to dig", {.pixelSize = 40, .maxWidth = font.Layout("tap to", {.pixelSize = 40}).width + 1.0f});
  ASSERT_EQ(wrapped.lineWidths.size(), 2u) << "breaks at the space";
  EXPECT_EQ(wrapped.quads.back().line, 1);
  // Spaces make no quads: t, a, p, t, o take 0 to 4 and 'd' is 5.
  EXPECT_NEAR(wrapped.quads[5].min.x, wrapped.quads[0].min.x, 3.0f) << "'d' starts the second line";

  // The width of two characters times 3.5 leaves room for seven, so the eighth wraps although the
  // text has no space.
  const TextLayout chinese = font.Layout("点击屏幕挖出战壕", {.pixelSize = 40, .maxWidth = 3.5f * one.width});
  EXPECT_EQ(chinese.lineWidths.size(), 2u) << "Chinese breaks between any two characters";
}

TEST(FontAtlas, OutlinesAreWiderThanTheGlyphsOnTheSamePen) {
  FontAtlas font;
  const TextLayout fill = font.Layout("x2", {.pixelSize = 64});
  const TextLayout outline = font.Layout("x2", {.pixelSize = 64, .outline = 4});
  ASSERT_EQ(fill.quads.size(), outline.quads.size());
  // The outline adds to the picture but not to the advance, so both layouts line up when drawn
  // over each other.
  EXPECT_FLOAT_EQ(fill.width, outline.width);
  for (std::size_t i = 0; i < fill.quads.size(); ++i) {
    EXPECT_NEAR(outline.quads[i].min.x, fill.quads[i].min.x - 4.0f, 1.0f);
    EXPECT_NEAR(outline.quads[i].max.y, fill.quads[i].max.y + 4.0f, 1.0f);
  }
}

TEST(FontAtlas, GrowingKeepsPlacedPixelsAndRefreshesCoordinates) {
  // A small atlas, so that the fourteen further characters cannot fit beside the first two without
  // growth.
  auto atlas = std::make_shared<TextureAtlas>(256, 64);
  FontAtlas font(atlas);
  const TextLayout first = font.Layout("游戏", {.pixelSize = 40});
  const int peak = PeakCoverage(*font.texture(), first.quads[0]);
  font.Layout("关卡完成失败重试设置商店升级", {.pixelSize = 40});
  ASSERT_GT(atlas->growCount(), 0);
  const TextLayout relaid = font.Layout("游戏", {.pixelSize = 40});
  EXPECT_EQ(PeakCoverage(*font.texture(), relaid.quads[0]), peak);
  // The texels stay in their rows while the texture gets taller, so the same row is now a smaller
  // fraction. Quads laid out before a growth are therefore stale and must be laid out again.
  EXPECT_LT(relaid.quads[0].uvMax.y, first.quads[0].uvMax.y);
}

TEST(FontAtlas, AMissingFontFileIsNamed) {
  try {
    FontAtlas font(std::make_shared<TextureAtlas>(), "/nonexistent/font.ttc");
    // Reached only if the constructor does not throw.
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttc"), std::string::npos);
  }
}

}  // namespace
