/*
 * Turns UTF-8 text into positioned quads whose pictures lie in a shared texture atlas. Layout
 * decodes the text, has GlyphFor rasterise each glyph not yet cached, then walks the code points
 * with a pen, breaking lines and finally aligning them. The FreeType face holds one pixel size at
 * a time, so SelectSize has to run before metrics or glyphs are read from it. Glyphs and metrics
 * stay cached for the life of the object.
 */
#include "platform/render/font_atlas.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "platform/core/utf8.h"

namespace engine {
namespace {

// A code point fits in 21 bits, so the size starts at bit 21 and has 19 bits before the outline at
// bit 40. Sizes below 524288 therefore cannot run into the outline.
std::uint64_t GlyphKey(char32_t codePoint, int pixelSize, int outline) {
  return static_cast<std::uint64_t>(codePoint) | static_cast<std::uint64_t>(pixelSize) << 21 |
         static_cast<std::uint64_t>(outline) << 40;
}

// FreeType counts in 1/64 pixel here: 96 becomes 1.5.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.0f; }

}  // namespace

// Owns the FreeType handles. The stroker and face go before the library they came from, and the
// null checks let a half-finished start be undone.
struct FontAtlas::FreeTypeState {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;

  ~FreeTypeState() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::string FontAtlas::DefaultFontPath() {
  // An empty TC_FONT counts as unset.
  if (const char* path = std::getenv("TC_FONT"); path && *path) return path;
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// freeType_ is already built when the body runs, so a throw here still releases the handles opened
// so far.
FontAtlas::FontAtlas(std::shared_ptr<TextureAtlas> atlas, const std::string& path, int faceIndex)
    : atlas_(std::move(atlas)), freeType_(std::make_unique<FreeTypeState>()) {
  if (FT_Init_FreeType(&freeType_->library) != 0) throw std::runtime_error("FreeType could not start");
  if (FT_New_Face(freeType_->library, path.c_str(), faceIndex, &freeType_->face) != 0)
    throw std::runtime_error("font file " + path + " (face " + std::to_string(faceIndex) +
                             ") could not be opened; install fonts-wqy-microhei or set TC_FONT");
  if (FT_Stroker_New(freeType_->library, &freeType_->stroker) != 0) throw std::runtime_error("FreeType stroker could not start");
}

// Defined here because destroying the unique_ptr needs the complete FreeTypeState.
FontAtlas::~FontAtlas() = default;

void FontAtlas::SelectSize(int pixelSize) {
  if (pixelSize == selectedSize_) return;
  FT_Set_Pixel_Sizes(freeType_->face, 0, static_cast<FT_UInt>(pixelSize));
  selectedSize_ = pixelSize;
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements; Layout relies on this while it adds glyphs.
const FontAtlas::SizeMetrics& FontAtlas::MetricsFor(int pixelSize) {
  auto found = metrics_.find(pixelSize);
  if (found != metrics_.end()) return found->second;
  SelectSize(pixelSize);
  const FT_Size_Metrics& size = freeType_->face->size->metrics;
  return metrics_.emplace(pixelSize, SizeMetrics{FromFixed(size.ascender), FromFixed(size.height)}).first->second;
}

// Returns the cached glyph or rasterises it. A glyph that fails to load is cached too, with an
// empty rect and no advance, so it is not tried again.
const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codePoint, int pixelSize, int outline) {
  const std::uint64_t key = GlyphKey(codePoint, pixelSize, outline);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;

  Glyph glyph;
  SelectSize(pixelSize);
  FT_Face face = freeType_->face;
  FT_Glyph image = nullptr;
  // Embedded bitmaps are refused because the stroker needs an outline to work on.
  if (FT_Load_Char(face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 && FT_Get_Glyph(face->glyph, &image) == 0) {
    glyph.advance = FromFixed(face->glyph->advance.x);
    if (outline > 0) {
      // The radius is in 1/64 pixel: an outline of 2 gives 128.
      FT_Stroker_Set(freeType_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // The arguments pick the outside border and free the source glyph, leaving image to own the
      // replacement.
      FT_Glyph_StrokeBorder(&image, freeType_->stroker, false, true);
    }
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
      const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(image);
      const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
      const int width = static_cast<int>(bitmap.width);
      const int rows = static_cast<int>(bitmap.rows);
      glyph.bearing = {static_cast<float>(bitmapGlyph->left), static_cast<float>(bitmapGlyph->top)};
      scratch_.resize(static_cast<std::size_t>(width) * rows * 4);
      // White texels whose alpha is the coverage: the quad's colour tints them.
      for (int row = 0; row < rows; ++row)
        for (int column = 0; column < width; ++column) {
          std::uint8_t* texel = &scratch_[(static_cast<std::size_t>(row) * width + column) * 4];
          texel[0] = texel[1] = texel[2] = 255;
          // pitch is the byte step between bitmap rows and may differ from width.
          texel[3] = bitmap.buffer[row * bitmap.pitch + column];
        }
      glyph.rect = atlas_->Add(width, rows, scratch_.data());
    }
  }
  if (image) FT_Done_Glyph(image);
  return glyphs_.emplace(key, glyph).first->second;
}

TextLayout FontAtlas::Layout(std::string_view utf8, const TextStyle& style) {
  TextLayout layout;
  Layout(utf8, style, layout);
  return layout;
}

void FontAtlas::Layout(std::string_view utf8, const TextStyle& style, TextLayout& out) {
  out.Clear();
  const int pixelSize = std::max(1, style.pixelSize);
  const SizeMetrics& metrics = MetricsFor(pixelSize);
  out.lineHeight = metrics.lineHeight;
  out.ascent = metrics.ascent;
  const float lineAdvance = metrics.lineHeight * style.lineSpacing;

  // Every glyph is rasterised first, so that the atlas has its final size before any coordinates
  // are taken from it.
  const std::u32string codePoints = DecodeUtf8(utf8);
  for (char32_t c : codePoints)
    if (c != U'\n') GlyphFor(c, pixelSize, style.outline);

  float penX = 0.0f;
  int line = 0;
  std::size_t lineStart = 0;       // first quad of the current line
  std::size_t breakQuad = 0;       // first quad after the line's last space
  float breakX = -1.0f;            // pen after that space; < 0: no space on the line yet
  float widthBeforeBreak = 0.0f;   // pen before that space
  // Closes the line at the given width; lineWidths stays indexed by the line number stored in the
  // quads.
  auto endLine = [&](float width) {
    out.lineWidths.push_back(width);
    ++line;
  };
  for (char32_t c : codePoints) {
    if (c == U'\n') {
      endLine(penX);
      penX = 0.0f;
      lineStart = out.quads.size();
      breakX = -1.0f;
      continue;
    }
    const Glyph& glyph = GlyphFor(c, pixelSize, style.outline);
    // A line needs at least one quad before it may break, so a glyph wider than maxWidth is still
    // placed. Spaces do not cause a break and may hang over the edge.
    if (style.maxWidth > 0.0f && penX + glyph.advance > style.maxWidth && out.quads.size() > lineStart && c != U' ') {
      // With maxWidth 100, a space from 40 to 50, the pen at 95 and an advance of 10, the line
      // ends at width 40, the word moves left by 50 and the pen continues at 45.
      if (breakX >= 0.0f) {
        // Move the word after the last space to the next line.
        endLine(widthBeforeBreak);
        for (std::size_t i = breakQuad; i < out.quads.size(); ++i) {
          out.quads[i].min += glm::vec2(-breakX, -lineAdvance);
          out.quads[i].max += glm::vec2(-breakX, -lineAdvance);
          out.quads[i].line = line;
        }
        penX -= breakX;
        lineStart = breakQuad;
      } else {
        endLine(penX);
        penX = 0.0f;
        lineStart = out.quads.size();
      }
      breakX = -1.0f;
    }
    if (c == U' ') {
      widthBeforeBreak = penX;
      breakX = penX + glyph.advance;
      breakQuad = out.quads.size();
    }
    // A glyph without a picture gets no quad but still advances the pen.
    if (glyph.rect.width > 0) {
      // Whole pixels, so that texels map one to one onto the screen and glyphs stay crisp.
      const float baseline = -std::round(metrics.ascent + static_cast<float>(line) * lineAdvance);
      const float left = std::round(penX) + glyph.bearing.x;
      GlyphQuad quad;
      quad.min = {left, baseline + glyph.bearing.y - glyph.rect.height};
      quad.max = {left + glyph.rect.width, baseline + glyph.bearing.y};
      quad.uvMin = atlas_->Uv({static_cast<float>(glyph.rect.x), static_cast<float>(glyph.rect.y)});
      quad.uvMax = atlas_->Uv({static_cast<float>(glyph.rect.x + glyph.rect.width), static_cast<float>(glyph.rect.y + glyph.rect.height)});
      quad.line = line;
      out.quads.push_back(quad);
    }
    penX += glyph.advance;
  }
  // The last line has no '\n' to close it; an empty string thus yields one line of width 0.
  endLine(penX);

  for (float width : out.lineWidths) out.width = std::max(out.width, width);
  // Three lines with a line height of 40 and an advance of 60 give 40 + 2 * 60 = 160.
  out.height = metrics.lineHeight + static_cast<float>(line - 1) * lineAdvance;
  const float shareOfSlack = style.align == TextAlign::Center ? 0.5f : style.align == TextAlign::Right ? 1.0f : 0.0f;
  if (shareOfSlack > 0.0f)
    for (GlyphQuad& quad : out.quads) {
      // Slack is measured against the widest line, not maxWidth: centring a line of 120 in a block
      // of 200 shifts it by 40.
      const float shift = std::round((out.width - out.lineWidths[quad.line]) * shareOfSlack);
      quad.min.x += shift;
      quad.max.x += shift;
    }
}

}  // namespace engine
