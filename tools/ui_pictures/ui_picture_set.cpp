#include "ui_picture_set.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "picture_canvas.h"

namespace tc::pictures {
namespace {

using glm::vec2;
using glm::vec4;

vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// A white panel, radius 40, on a soft shadow that falls a little downward. The panel's edge sits
// `kPanelMargin` inside the picture, so a panel image is that much larger than the plate it shows.
constexpr float kPanelMargin = 32.0f;
PictureCanvas Panel() {
  PictureCanvas canvas(192, 192);
  const vec2 min(kPanelMargin), max(192.0f - kPanelMargin);
  canvas.Shadow(Offset(RoundedBox(min, max, 40.0f), {0.0f, 10.0f}), Hex(0x1B2A4A, 0.30f), 14.0f);
  canvas.Fill(RoundedBox(min, max, 40.0f), Solid(Hex(0xFFFFFF)));
  return canvas;
}

// A button plate, white so that its colour tints it: a lighter face over a darker lip at the bottom.
PictureCanvas Button() {
  PictureCanvas canvas(160, 160);
  canvas.Fill(RoundedBox({2.0f, 6.0f}, {158.0f, 158.0f}, 40.0f), Solid(Hex(0xB8B8B8)));
  canvas.Fill(RoundedBox({2.0f, 2.0f}, {158.0f, 146.0f}, 40.0f), VerticalGradient(Hex(0xFFFFFF), Hex(0xE6E6E6), 2.0f, 146.0f));
  // A soft highlight along the top.
  canvas.Fill(RoundedBox({22.0f, 12.0f}, {138.0f, 34.0f}, 11.0f), Solid(Hex(0xFFFFFF, 0.45f)));
  return canvas;
}

// A round-ended bar or backing plate, tinted by its colour.
PictureCanvas Pill() {
  PictureCanvas canvas(128, 128);
  canvas.Fill(RoundedBox({1.0f, 1.0f}, {127.0f, 127.0f}, 63.0f), Solid(Hex(0xFFFFFF)));
  return canvas;
}

// A soft white disc: glows and round backings.
PictureCanvas Glow() {
  PictureCanvas canvas(128, 128);
  canvas.Shadow(Circle({64.0f, 64.0f}, 30.0f), Hex(0xFFFFFF), 30.0f);
  return canvas;
}

Shape Star(vec2 centre, float outer, float inner) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f - std::numbers::pi_v<float> / 2.0f;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(centre + r * vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(points);
}

// A gold coin with a lighter rim and an embossed star.
PictureCanvas Coin() {
  PictureCanvas canvas(128, 128);
  const vec2 c(64.0f, 64.0f);
  canvas.Fill(Circle(c + vec2(0.0f, 4.0f), 58.0f), Solid(Hex(0xD99A12)));
  canvas.Fill(Circle(c, 58.0f), Solid(Hex(0xFFE27A)));
  canvas.Fill(Circle(c, 47.0f), VerticalGradient(Hex(0xFFD24D), Hex(0xFFB21F), 17.0f, 111.0f));
  canvas.Fill(Star(c + vec2(0.0f, 3.0f), 30.0f, 13.0f), Solid(Hex(0xE69A10)));
  canvas.Fill(Star(c, 30.0f, 13.0f), Solid(Hex(0xFFF1B0)));
  return canvas;
}

// A gold star for the level-complete screen.
PictureCanvas StarPicture() {
  PictureCanvas canvas(128, 128);
  const vec2 c(64.0f, 68.0f);
  canvas.Fill(Offset(Star(c, 60.0f, 27.0f), {0.0f, 4.0f}), Solid(Hex(0xE09A00)));
  canvas.Fill(Star(c, 60.0f, 27.0f), VerticalGradient(Hex(0xFFE866), Hex(0xFFB800), 8.0f, 120.0f));
  return canvas;
}

// The attack upgrade: a sword pointing up and to the right.
PictureCanvas Sword() {
  PictureCanvas canvas(128, 128);
  const vec2 tip(108.0f, 20.0f), hilt(44.0f, 84.0f);
  canvas.Fill(Polygon({tip, hilt + vec2(-9.0f, -9.0f), hilt + vec2(9.0f, 9.0f)}), Solid(Hex(0xDDE6F0)));
  canvas.Fill(Polygon({tip, hilt, hilt + vec2(9.0f, 9.0f)}), Solid(Hex(0xA9B6C6)));
  canvas.Fill(Capsule(hilt + vec2(-4.0f, 2.0f), {20.0f, 108.0f}, 7.0f), Solid(Hex(0x8A5A32)));
  canvas.Fill(Capsule(hilt + vec2(-18.0f, -18.0f), hilt + vec2(16.0f, 16.0f), 7.0f), Solid(Hex(0xFFC83D)));
  canvas.Fill(Circle({18.0f, 110.0f}, 9.0f), Solid(Hex(0xFFC83D)));
  return canvas;
}

// The health upgrade: a red heart.
PictureCanvas Heart() {
  PictureCanvas canvas(128, 128);
  const Shape heart = Union(Union(Circle({42.0f, 46.0f}, 28.0f), Circle({86.0f, 46.0f}, 28.0f)),
                            Polygon({{17.0f, 58.0f}, {111.0f, 58.0f}, {64.0f, 112.0f}}));
  canvas.Fill(Offset(heart, {0.0f, 4.0f}), Solid(Hex(0xB8232D)));
  canvas.Fill(heart, VerticalGradient(Hex(0xFF6B6B), Hex(0xE8423B), 18.0f, 112.0f));
  canvas.Fill(Circle({40.0f, 40.0f}, 9.0f), Solid(Hex(0xFFFFFF, 0.55f)));
  return canvas;
}

// The crowd upgrade: two soldiers side by side.
PictureCanvas People() {
  PictureCanvas canvas(128, 128);
  auto soldier = [&](vec2 at, float size, vec4 body) {
    canvas.Fill(RoundedBox(at + vec2(-20.0f, 0.0f) * size, at + vec2(20.0f, 46.0f) * size, 16.0f * size), Solid(body));
    canvas.Fill(Circle(at + vec2(0.0f, -16.0f) * size, 15.0f * size), Solid(Hex(0xFFD2A6)));
  };
  soldier({84.0f, 66.0f}, 0.9f, Hex(0x1F5ED6));
  soldier({48.0f, 72.0f}, 1.0f, Hex(0x2F7BFF));
  return canvas;
}

// The reward box: a purple gift box with a gold ribbon and bow.
PictureCanvas Box() {
  PictureCanvas canvas(160, 160);
  canvas.Fill(RoundedBox({22.0f, 62.0f}, {138.0f, 148.0f}, 12.0f), VerticalGradient(Hex(0x9D70FF), Hex(0x6C3FE0), 62.0f, 148.0f));
  canvas.Fill(RoundedBox({14.0f, 44.0f}, {146.0f, 74.0f}, 10.0f), Solid(Hex(0xB08CFF)));
  canvas.Fill(RoundedBox({68.0f, 44.0f}, {92.0f, 148.0f}, 4.0f), Solid(Hex(0xFFC83D)));
  canvas.Fill(Polygon({{80.0f, 44.0f}, {38.0f, 14.0f}, {40.0f, 46.0f}}), Solid(Hex(0xFFB21F)));
  canvas.Fill(Polygon({{80.0f, 44.0f}, {122.0f, 14.0f}, {120.0f, 46.0f}}), Solid(Hex(0xFFB21F)));
  canvas.Fill(Circle({80.0f, 44.0f}, 10.0f), Solid(Hex(0xFFE27A)));
  return canvas;
}

// A play triangle with rounded corners, white so that its colour tints it.
PictureCanvas Play() {
  PictureCanvas canvas(96, 96);
  const Shape triangle = Polygon({{30.0f, 22.0f}, {30.0f, 74.0f}, {74.0f, 48.0f}});
  canvas.Fill([=](vec2 p) { return triangle(p) - 6.0f; }, Solid(Hex(0xFFFFFF)));
  return canvas;
}

// The settings gear, white.
PictureCanvas Gear() {
  PictureCanvas canvas(96, 96);
  const vec2 c(48.0f, 48.0f);
  Shape gear = Circle(c, 28.0f);
  for (int i = 0; i < 8; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
    const vec2 direction(std::cos(angle), std::sin(angle));
    gear = Union(gear, Capsule(c + direction * 26.0f, c + direction * 36.0f, 7.0f));
  }
  canvas.Fill(Subtract(gear, Circle(c, 12.0f)), Solid(Hex(0xFFFFFF)));
  return canvas;
}

// The shop: a white shopping bag.
PictureCanvas Bag() {
  PictureCanvas canvas(96, 96);
  canvas.Fill(Subtract(Capsule({34.0f, 30.0f}, {62.0f, 30.0f}, 16.0f), Capsule({34.0f, 30.0f}, {62.0f, 30.0f}, 9.0f)),
              Solid(Hex(0xFFFFFF)));
  canvas.Fill(RoundedBox({16.0f, 34.0f}, {80.0f, 86.0f}, 10.0f), Solid(Hex(0xFFFFFF)));
  return canvas;
}

// A white cross for close controls.
PictureCanvas Cross() {
  PictureCanvas canvas(96, 96);
  canvas.Fill(Union(Capsule({26.0f, 26.0f}, {70.0f, 70.0f}, 8.0f), Capsule({70.0f, 26.0f}, {26.0f, 70.0f}, 8.0f)),
              Solid(Hex(0xFFFFFF)));
  return canvas;
}

// The game's icon for the desktop and the window: sky over green ground, a trench dug through it
// and the blue crowd running along it, on a rounded tile.
PictureCanvas AppIcon() {
  PictureCanvas canvas(256, 256);
  const Shape tile = RoundedBox({10.0f, 10.0f}, {246.0f, 246.0f}, 54.0f);
  const auto inTile = [=](Shape shape) { return [=](vec2 p) { return std::max(shape(p), tile(p)); }; };
  canvas.Shadow(Offset(tile, {0.0f, 4.0f}), Hex(0x1B2A4A, 0.35f), 6.0f);
  canvas.Fill(tile, VerticalGradient(Hex(0x8FD3FF), Hex(0xDFF4FF), 10.0f, 110.0f));
  canvas.Fill(inTile(RoundedBox({0.0f, 104.0f}, {256.0f, 256.0f}, 0.0f)), Solid(Hex(0x7DBA52)));
  canvas.Fill(inTile(RoundedBox({0.0f, 110.0f}, {256.0f, 256.0f}, 0.0f)), Solid(Hex(0x9BD36A)));
  // The trench: dark walls around a lighter floor, winding from the front up to the horizon.
  const Shape walls = Union(Capsule({96.0f, 270.0f}, {150.0f, 180.0f}, 30.0f), Capsule({150.0f, 180.0f}, {124.0f, 112.0f}, 20.0f));
  const Shape floor = Union(Capsule({96.0f, 270.0f}, {150.0f, 180.0f}, 20.0f), Capsule({150.0f, 180.0f}, {124.0f, 114.0f}, 12.0f));
  canvas.Fill(inTile(walls), Solid(Hex(0x8E5B34)));
  canvas.Fill(inTile(floor), Solid(Hex(0xC8935A)));
  auto soldier = [&](vec2 at, float size) {
    canvas.Fill(RoundedBox(at + vec2(-11.0f, 0.0f) * size, at + vec2(11.0f, 26.0f) * size, 9.0f * size),
                Solid(Hex(0x2F7BFF)));
    canvas.Fill(Circle(at + vec2(0.0f, -9.0f) * size, 8.5f * size), Solid(Hex(0xFFD2A6)));
  };
  soldier({140.0f, 150.0f}, 0.8f);
  soldier({128.0f, 184.0f}, 1.0f);
  soldier({112.0f, 216.0f}, 1.2f);
  // A gold coin waiting ahead of them.
  canvas.Fill(Circle({178.0f, 72.0f}, 24.0f), Solid(Hex(0xD99A12)));
  canvas.Fill(Circle({178.0f, 69.0f}, 24.0f), Solid(Hex(0xFFE27A)));
  canvas.Fill(Circle({178.0f, 69.0f}, 18.0f), Solid(Hex(0xFFC83D)));
  return canvas;
}

// The drag hint: a pointing hand, skin on a dark outline so it reads over grass and sand alike.
PictureCanvas Hand() {
  PictureCanvas canvas(128, 128);
  const Shape hand = Union(Union(Capsule({56.0f, 20.0f}, {56.0f, 66.0f}, 11.0f),
                                 RoundedBox({42.0f, 56.0f}, {98.0f, 112.0f}, 20.0f)),
                           Union(Capsule({46.0f, 84.0f}, {28.0f, 66.0f}, 9.0f),
                                 Union(Capsule({70.0f, 60.0f}, {70.0f, 66.0f}, 10.0f), Capsule({86.0f, 64.0f}, {86.0f, 70.0f}, 9.0f))));
  canvas.Fill([=](vec2 p) { return hand(p) - 5.0f; }, Solid(Hex(0x333A45)));
  canvas.Fill(hand, VerticalGradient(Hex(0xFFE3C4), Hex(0xFFD2A6), 10.0f, 112.0f));
  return canvas;
}

}  // namespace

std::vector<UiPictureFile> DrawUiPictures() {
  std::vector<UiPictureFile> files;
  auto add = [&](const char* name, const PictureCanvas& canvas, int border = 0) {
    files.push_back({name, canvas.ToTexture(), border});
  };
  // The panels' corners and shadow, the plates' corners and the pills' round ends stay unstretched.
  add("panel", Panel(), 72);
  add("button", Button(), 56);
  add("pill", Pill(), 62);
  add("glow", Glow());
  add("coin", Coin());
  add("star", StarPicture());
  add("sword", Sword());
  add("heart", Heart());
  add("people", People());
  add("box", Box());
  add("play", Play());
  add("gear", Gear());
  add("bag", Bag());
  add("cross", Cross());
  add("app_icon", AppIcon());
  add("hand", Hand());
  return files;
}

}  // namespace tc::pictures
