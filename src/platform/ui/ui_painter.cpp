#include "platform/ui/ui_painter.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_order.h"

namespace engine {
namespace {

// Below this a graphic or a group is invisible and is skipped.
constexpr float kInvisible = 1.0f / 512.0f;

// The fourth component 1 lets the matrix's translation apply; depth is dropped.
glm::vec2 ToScreen(const glm::mat4& localToWorld, glm::vec2 local) {
  return glm::vec2(localToWorld * glm::vec4(local, 0.0f, 1.0f));
}

// The horizontal and vertical share of the spare room left of and below a text block.
glm::vec2 AnchorShares(TextAnchor anchor) {
  // Column and row come from the index in a grid three wide, top row first: index 5 is column 2,
  // row 1, giving shares 1.0 and 0.5, so flush right and halfway up.
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

TextAlign LineAlign(TextAnchor anchor) {
  // The same column as in AnchorShares: that one places the block in the rectangle, this one the
  // lines within the block.
  switch (static_cast<int>(anchor) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

}  // namespace

// atlas_ is declared before pictures_ and font_, so it exists when both are handed it.
UiPainter::UiPainter(std::filesystem::path pictureFolder, const std::string& fontPath)
    : atlas_(std::make_shared<TextureAtlas>()), pictures_(std::move(pictureFolder), atlas_), font_(atlas_, fontPath) {}

void UiPainter::Paint(const World& world, UiDrawList& out) {
  const std::vector<Canvas*> canvases = CanvasesOf(world);
  // Coordinates taken before the atlas grew are stale; the second pass finds everything placed.
  int grown = 0;
  do {
    grown = atlas_->growCount();
    PaintOnce(canvases, out);
  } while (atlas_->growCount() != grown);
}

std::vector<Canvas*> UiPainter::CanvasesOf(const World& world) {
  // Looking for the canvases walks every object; they change seldom.
  if (&world != canvasWorld_ || Canvas::changeCount() != canvasChanges_ || canvases_.empty()) {
    canvasWorld_ = &world;
    canvasChanges_ = Canvas::changeCount();
    canvases_ = world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases_, [](const Canvas* canvas) { return !canvas->isActiveAndEnabled(); });
  }
  return Canvas::InDrawOrder(canvases_);
}

void UiPainter::PaintOnce(const std::vector<Canvas*>& canvases, UiDrawList& out) {
  out.Clear();
  frames_.clear();
  WalkUiInDrawOrder(
      canvases, [&](const GameObject& object) { return Enter(object, out); }, [&](const GameObject&) { frames_.pop_back(); });
}

bool UiPainter::Enter(const GameObject& object, UiDrawList& out) {
  Frame frame;
  if (frames_.empty()) {
    // A canvas: its own groups and those above it.
    frame.alpha = CanvasGroup::CombinedAlpha(object);
  } else {
    // The copied alpha already holds the groups above, so only this object's own are multiplied
    // in: 0.5 under 0.5 gives 0.25.
    frame = frames_.back();
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (group->enabled()) frame.alpha *= group->alpha;
  }
  // The first canvas met on the way down stays for the whole subtree, as the source of the text
  // scale and of the canvas-local coordinates.
  if (!frame.canvas) frame.canvas = object.GetComponent<Canvas>();
  // Must come before the push: LookOf tightens the squeeze in this frame, which the children copy.
  // The look itself stays with this object and affects only its images.
  const ControlLook look = LookOf(object, frame.squeeze);
  // Pushed ahead of both returns, because the walk calls leave even when Enter returns false, and
  // leave pops one frame.
  frames_.push_back(frame);
  if (frame.alpha < kInvisible) return false;

  // Graphics on one object are drawn in component order, the same order in which the touch routing
  // lets a later one win.
  for (const auto& component : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->enabled() || !graphic->rectTransform()) continue;
    glm::vec4 colour = graphic->color;
    colour.a *= frame.alpha;
    if (colour.a < kInvisible) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      // Grey replaces the image's own colour but keeps its alpha, so a disabled control still
      // fades with its groups.
      if (look.disabled) colour = glm::vec4(glm::vec3(kDisabledColour), colour.a);
      PaintImage(*image, frame, glm::vec4(glm::vec3(colour) * look.shade, colour.a), out);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      PaintText(*text, frame, colour, out);
    }
  }
  return true;
}

UiPainter::ControlLook UiPainter::LookOf(const GameObject& object, Squeeze& squeeze) {
  ControlLook look;
  for (const Selectable* control : object.GetComponents<Selectable>()) {
    if (!control->isActiveAndEnabled()) continue;
    if (!control->interactable) {
      look.disabled = true;
    } else if (control->isPressed()) {
      look.shade = kPressedShade;
      // Pressing squeezes the whole control, caption and all, about its centre.
      if (const RectTransform* area = control->rectTransform()) {
        // The centre goes through the inherited squeeze first, giving the place where it is really
        // drawn. With no outer squeeze and a centre at 100, the offset becomes 100 * 0.04 = 4, so
        // 100 stays at 100 and 150 moves to 148.
        const glm::vec2 centre = squeeze(area->ScreenCenter());
        squeeze.scale *= kPressedScale;
        squeeze.offset = squeeze.offset * kPressedScale + centre * (1.0f - kPressedScale);
      }
    }
    // The first active control decides, as in TouchRouter::ControlAt.
    break;
  }
  return look;
}

void UiPainter::PaintImage(const Image& image, const Frame& frame, glm::vec4 colour, UiDrawList& out) {
  const RectTransform& area = *image.rectTransform();
  const Rect r = area.rect();
  const glm::mat4 toWorld = image.transform().localToWorld();
  if (image.material) {
    // The shader reads the hole in canvas units, so the corners carry their canvas-local places.
    const glm::vec2 localCorners[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    glm::vec2 corners[4];
    glm::vec2 canvasLocal[4];
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 world = toWorld * glm::vec4(localCorners[i], 0.0f, 1.0f);
      corners[i] = frame.squeeze(glm::vec2(world));
      // Taken from the unsqueezed position, so a press moves the drawn corners but not the
      // coordinates the shader reads.
      canvasLocal[i] = frame.canvas ? glm::vec2(frame.canvas->transform().InverseTransformPoint(world)) : glm::vec2(world);
    }
    const std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size());
    for (int i = 0; i < 4; ++i) out.vertices.push_back({corners[i], canvasLocal[i], colour});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    Command(out, nullptr, image.material, 6);
    return;
  }

  // A piece of the rectangle, from its top-left to its bottom-right corner in local space.
  auto piece = [&](glm::vec2 topLeft, glm::vec2 bottomRight, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight) {
    // Each corner is transformed on its own, in the order Quad expects, so turned rectangles come
    // out right.
    const glm::vec2 corners[4] = {frame.squeeze(ToScreen(toWorld, {topLeft.x, bottomRight.y})), frame.squeeze(ToScreen(toWorld, topLeft)),
                                  frame.squeeze(ToScreen(toWorld, {bottomRight.x, topLeft.y})), frame.squeeze(ToScreen(toWorld, bottomRight))};
    Quad(out, corners, uvTopLeft, uvBottomRight, colour);
  };
  // An empty name and a picture that is not found both fall back to the plain colour.
  const UiPicture* picture = image.sprite.empty() ? nullptr : pictures_.Find(image.sprite);
  if (!picture) {
    // Every corner samples the white block's centre, so the colour shows unfiltered to the edges.
    const glm::vec2 white = atlas_->WhiteUv();
    piece({r.min.x, r.max().y}, {r.max().x, r.min.y}, white, white);
    return;
  }

  // Nine slices: the border keeps its size (one picture pixel per canvas unit, less when the
  // rectangle is too small for it) and the middle stretches. Without a border only the middle
  // slice has room, and it is the whole picture.
  const AtlasRect& texels = picture->rect;
  const auto texelBorder = static_cast<float>(picture->border);
  // At most half of either side, so opposite borders never overlap: a 20-texel border in a
  // rectangle 30 wide shrinks to 15 and leaves the middle column no width.
  const float border = std::min({texelBorder, r.size.x * 0.5f, r.size.y * 0.5f});
  const float xs[4] = {r.min.x, r.min.x + border, r.max().x - border, r.max().x};
  const float ys[4] = {r.max().y, r.max().y - border, r.min.y + border, r.min.y};  // top down, like texture rows
  const auto left = static_cast<float>(texels.x), top = static_cast<float>(texels.y);
  const auto right = static_cast<float>(texels.x + texels.width), bottom = static_cast<float>(texels.y + texels.height);
  // The texture side keeps the full border, so a shrunken border shows the whole corner art scaled
  // down instead of cutting it off.
  const float us[4] = {left, left + texelBorder, right - texelBorder, right};
  const float vs[4] = {top, top + texelBorder, bottom - texelBorder, bottom};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (xs[column] < xs[column + 1] && ys[row] > ys[row + 1])
        piece({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, atlas_->Uv({us[column], vs[row]}),
              atlas_->Uv({us[column + 1], vs[row + 1]}));
}

void UiPainter::PaintText(const Text& text, const Frame& frame, glm::vec4 colour, UiDrawList& out) {
  if (text.text.empty()) return;
  const float canvasScale = frame.canvas ? frame.canvas->scaleFactor() : 1.0f;
  const RectTransform& area = *text.rectTransform();
  const Rect r = area.rect();
  const glm::mat4 toWorld = text.transform().localToWorld();
  // Glyphs are rasterised for the canvas's scale; a tween's extra scale only stretches the quads.
  const float worldScale = glm::length(glm::vec3(toWorld[0])) * frame.squeeze.scale;
  // With canvas scale 2 and a tween at 1.2, the world scale is 2.4 and the stretch 1.2; a press
  // alone gives 0.96.
  const float stretch = worldScale / canvasScale;

  TextStyle style;
  // Font size 14 at canvas scale 1.5 gives 21 pixels; tiny scales stop at one pixel.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvasScale)));
  style.lineSpacing = text.lineSpacing;
  style.align = LineAlign(text.alignment);
  // Layout works in canvas-scaled pixels before the stretch, so the width limit leaves the stretch
  // out.
  style.maxWidth = r.size.x * canvasScale;

  const Outline* outline = text.gameObject().GetComponent<Outline>();
  const bool outlined = outline && outline->enabled();
  // Pass 0 draws the rim and pass 1 the label, so the label lies on top; without an enabled
  // outline only pass 1 runs.
  for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
    style.outline = pass == 0 ? std::max(1, static_cast<int>(std::lround(outline->effectDistance * canvasScale))) : 0;
    // Overwrites the shared layout_, so each pass must emit its quads before the next one lays
    // out.
    font_.Layout(text.text, style, layout_);
    // The block's top-left corner in screen pixels, on whole pixels so glyphs stay crisp.
    const glm::vec2 spare = glm::vec2(r.size.x * canvasScale - layout_.width, r.size.y * canvasScale - layout_.height);
    const glm::vec2 shares = AnchorShares(text.alignment);
    const glm::vec2 topLeft = frame.squeeze(ToScreen(toWorld, {r.min.x, r.max().y}));
    // Screen y grows upwards, so moving the block down subtracts: a spare height of 40 with share
    // 0.5 lowers it by 20 before the stretch. Text larger than the rectangle makes the spare
    // negative, and centred text then sticks out evenly on both sides.
    const glm::vec2 origin = glm::round(topLeft + glm::vec2(spare.x * shares.x, -spare.y * (1.0f - shares.y)) * stretch);
    glm::vec4 quadColour = pass == 0 ? outline->effectColor : colour;
    // The label's colour already carries the frame's alpha but effectColor does not; 0.85 under a
    // group at 0.5 becomes 0.425, so rim and label fade together.
    if (pass == 0) quadColour.a *= frame.alpha * text.color.a;
    for (const GlyphQuad& glyph : layout_.quads) {
      const glm::vec2 min = origin + glyph.min * stretch;
      const glm::vec2 max = origin + glyph.max * stretch;
      const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
      Quad(out, corners, glyph.uvMin, glyph.uvMax, quadColour);
    }
  }
}

void UiPainter::Quad(UiDrawList& out, const glm::vec2 (&corners)[4], glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                     glm::vec4 colour) {
  // Taken before the vertices are added, as indices count from the start of the whole list: with 8
  // vertices present, the two triangles are 8, 9, 10 and 8, 10, 11.
  const std::uint32_t base = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.push_back({corners[0], {uvTopLeft.x, uvBottomRight.y}, colour});
  out.vertices.push_back({corners[1], uvTopLeft, colour});
  out.vertices.push_back({corners[2], {uvBottomRight.x, uvTopLeft.y}, colour});
  out.vertices.push_back({corners[3], uvBottomRight, colour});
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  Command(out, atlas_->texture(), nullptr, 6);
}

void UiPainter::Command(UiDrawList& out, const std::shared_ptr<const Texture>& texture,
                        const std::shared_ptr<const Material>& material, std::uint32_t indexCount) {
  if (!out.commands.empty()) {
    UiDrawCommand& last = out.commands.back();
    // Only the last command may be extended: its indices end where the new ones begin, and joining
    // an earlier one would break the drawing order.
    if (last.texture == texture && last.material == material) {
      last.indexCount += indexCount;
      return;
    }
  }
  UiDrawCommand command;
  command.texture = texture;
  command.material = material;
  // The indices are already in the list, so callers must insert them before this call: with 18 in
  // the list and 6 of them new, the command starts at 12.
  command.firstIndex = static_cast<std::uint32_t>(out.indices.size()) - indexCount;
  command.indexCount = indexCount;
  out.commands.push_back(std::move(command));
}

}  // namespace engine
