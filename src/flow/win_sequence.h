#pragma once
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tc {

class ConfettiRain;

// The level-complete screen's show, played each time the screen is set: confetti falls over it,
// the stars appear one by one, then the title, then the coins this level earned count up from
// zero, then the balance. Timed in real seconds from the screen's setting. The earned coins are
// the balance's growth since the game screen was set, read live, so coins still flying to the
// counter when the level ends are counted too.
class WinSequence : public engine::Component {
 public:
  static constexpr int kStars = 3;

  std::array<engine::Ref<engine::Image>, kStars> stars;
  engine::ObjectRef title;
  engine::ObjectRef earnedRow;
  engine::Ref<engine::Text> earnedText;
  engine::ObjectRef balanceRow;
  engine::Ref<ConfettiRain> confetti;

  float firstStarAt = 0.35f;
  float starInterval = 0.25f;
  float popSeconds = 0.3f;
  float countSeconds = 0.8f;
  // A star the level did not earn stays a grey outline of itself.
  glm::vec4 unearnedStar{0.78f, 0.8f, 0.84f, 1.0f};

  // The times, from the screen's setting, at which the title, the count and the balance begin.
  float titleAt() const { return firstStarAt + starInterval * kStars; }
  float countAt() const { return titleAt() + popSeconds; }
  float balanceAt() const { return countAt() + countSeconds + 0.1f; }
  // The coins shown counted so far.
  std::int32_t shownEarned() const { return shownEarned_; }

  // Starts the show with that many earned stars.
  void Play(int starsCount);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RecordStartBalance();
  void Show(float time);

  float elapsed_ = 1e9f;
  int starsCount_ = 0;
  int starsRaised_ = 0;
  std::int32_t startBalance_ = 0;
  std::int32_t shownEarned_ = 0;
};

}  // namespace tc
