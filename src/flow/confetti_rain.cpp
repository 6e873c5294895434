#include "flow/confetti_rain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tc {
namespace {

// The crowd's blue, the foes' red, coin gold, the buttons' green, purple and orange, the sky.
constexpr glm::vec4 kColours[] = {
    {0x2F / 255.0f, 0x7B / 255.0f, 0xFF / 255.0f, 1.0f}, {0xE8 / 255.0f, 0x42 / 255.0f, 0x3B / 255.0f, 1.0f},
    {0xFF / 255.0f, 0xC8 / 255.0f, 0x3D / 255.0f, 1.0f}, {0x3C / 255.0f, 0xCB / 255.0f, 0x5A / 255.0f, 1.0f},
    {0x8E / 255.0f, 0x5C / 255.0f, 0xFF / 255.0f, 1.0f}, {0xFF / 255.0f, 0x9F / 255.0f, 0x1C / 255.0f, 1.0f},
    {0x3F / 255.0f, 0xA9 / 255.0f, 0xFF / 255.0f, 1.0f},
};

}  // namespace

void ConfettiRain::Play() {
  if (pieces_.empty()) MakePieces();
  elapsed_ = 0.0f;
  Place(0.0f);
}

void ConfettiRain::MakePieces() {
  const glm::vec2 area = gameObject().GetComponent<engine::RectTransform>()->rect().size;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = world().CreateObject("Confetti", &gameObject());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(pieceSize * random_.Range(0.7f, 1.2f));
    auto& image = object.AddComponent<engine::Image>();
    image.color = kColours[random_.Range(0, static_cast<int>(std::size(kColours)))];
    image.raycastTarget = false;
    Piece piece;
    piece.image = &image;
    // Spread over the width and stacked above the top, so they keep arriving for most of the play.
    piece.start = {random_.Range(-0.5f, 0.5f) * area.x, area.y * (0.5f + random_.Range(0.02f, 0.6f))};
    piece.fall = random_.Range(0.32f, 0.55f) * area.y;
    piece.sway = random_.Range(10.0f, 45.0f);
    piece.swayRate = random_.Range(2.0f, 5.0f);
    piece.spinRate = random_.Range(-7.0f, 7.0f);
    piece.phase = random_.Range(0.0f, 6.28f);
    pieces_.push_back(piece);
  }
}

void ConfettiRain::Update() {
  if (!isPlaying()) return;
  elapsed_ += world().time().unscaledDeltaTime;
  Place(std::min(elapsed_, seconds));
}

void ConfettiRain::Place(float time) {
  const float alpha = std::clamp((seconds - time) / fadeSeconds, 0.0f, 1.0f);
  for (Piece& piece : pieces_) {
    engine::Image* image = piece.image.get();
    if (!image) continue;
    engine::RectTransform& rect = *image->gameObject().GetComponent<engine::RectTransform>();
    const float x = piece.start.x + piece.sway * std::sin(piece.phase + piece.swayRate * time);
    rect.SetAnchoredPosition({x, piece.start.y - piece.fall * time});
    // Paper flutters: it turns in the plane and shows its edge now and then.
    const float angle = piece.phase + piece.spinRate * time;
    image->transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    image->transform().SetLocalScale({std::abs(std::cos(piece.phase + time * piece.swayRate * 0.7f)) * 0.8f + 0.2f, 1.0f, 1.0f});
    image->color.a = alpha;
  }
}

}  // namespace tc
