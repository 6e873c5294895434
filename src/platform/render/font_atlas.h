#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture_atlas.h"

namespace engine {

// How lines sit across a laid-out block.
enum class TextAlign { Left, Center, Right };

// How a string is laid out.
struct TextStyle {
  int pixelSize = 32;         // the font's nominal size (em height) in pixels
  float lineSpacing = 1.0f;   // multiple of the font's line height between baselines
  int outline = 0;            // > 0: the glyphs' outlines this many pixels wide, not the glyphs
  TextAlign align = TextAlign::Left;
  float maxWidth = 0.0f;      // > 0: lines longer than this break (at a space if the line has one)
};

// One glyph placed by a layout. Positions are pixels relative to the block's top-left corner with
// x to the right and y UP (so every quad has y <= 0); `uvMin` is the texel corner drawn at the
// quad's top left, `uvMax` the one at its bottom right (texture rows run from the top).
struct GlyphQuad {
  glm::vec2 min{0.0f};  // bottom-left corner
  glm::vec2 max{0.0f};  // top-right corner
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  int line = 0;
};

// A laid-out string: its glyph quads and measures. The block spans x in [0, width] and y in
// [-height, 0]; the first baseline is `ascent` below the top.
struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<float> lineWidths;
  float width = 0.0f;
  float height = 0.0f;
  float lineHeight = 0.0f;
  float ascent = 0.0f;

  void Clear() {
    quads.clear();
    lineWidths.clear();
    width = height = lineHeight = ascent = 0.0f;
  }
};

// A font whose glyphs are rasterised with FreeType on first use, at each pixel size (and outline
// width) asked for, into a texture atlas (shared with other pictures if given one). Text is UTF-8;
// '\n' starts a new line. Quads keep coordinates for the atlas's current size: after a layout made
// the atlas grow (`atlas().growCount()` changed), lay out earlier strings again.
class FontAtlas {
 public:
  // The font file: $TC_FONT when set, else WenQuanYi Micro Hei as Debian installs it.
  static std::string DefaultFontPath();

  // Opens face `faceIndex` of the font file; throws std::runtime_error naming the file when it
  // cannot be opened as a font.
  explicit FontAtlas(std::shared_ptr<TextureAtlas> atlas = std::make_shared<TextureAtlas>(),
                     const std::string& path = DefaultFontPath(), int faceIndex = 0);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Lays the text out into `out` (reusing its storage).
  void Layout(std::string_view utf8, const TextStyle& style, TextLayout& out);
  TextLayout Layout(std::string_view utf8, const TextStyle& style);

  TextureAtlas& atlas() const { return *atlas_; }
  const std::shared_ptr<Texture>& texture() const { return atlas_->texture(); }

 private:
  struct Glyph {
    AtlasRect rect;
    glm::vec2 bearing{0.0f};  // bitmap's left edge and top edge from the pen on the baseline
    float advance = 0.0f;
  };
  struct SizeMetrics {
    float ascent = 0.0f;
    float lineHeight = 0.0f;
  };
  struct FreeTypeState;

  const Glyph& GlyphFor(char32_t codePoint, int pixelSize, int outline);
  const SizeMetrics& MetricsFor(int pixelSize);
  void SelectSize(int pixelSize);

  std::shared_ptr<TextureAtlas> atlas_;
  std::unique_ptr<FreeTypeState> freeType_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<int, SizeMetrics> metrics_;
  int selectedSize_ = 0;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace engine
