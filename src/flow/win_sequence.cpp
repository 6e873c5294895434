#include "flow/win_sequence.h"

#include <algorithm>
#include <cmath>

#include "flow/confetti_rain.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/utils.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// 0 before `start`, then a quick swell past full size that settles at 1 (back-out easing).
float Pop(float time, float start, float seconds) {
  const float t = std::clamp((time - start) / seconds, 0.0f, 1.0f);
  if (time < start) return 0.0f;
  constexpr float kBack = 1.70158f;
  const float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

void SetScale(engine::GameObject* object, float scale) {
  if (object) object->transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace

void WinSequence::Awake() {
  UIManager::onLevelCompleteSet.Subscribe<&WinSequence::Play>(*this);
  UIManager::onGameSet.Subscribe<&WinSequence::RecordStartBalance>(*this);
  startBalance_ = GameFlow::COINS;
}

void WinSequence::RecordStartBalance() { startBalance_ = GameFlow::COINS; }

void WinSequence::Play(int starsCount) {
  starsCount_ = std::clamp(starsCount, 0, kStars);
  starsRaised_ = 0;
  elapsed_ = 0.0f;
  for (int i = 0; i < kStars; ++i)
    if (engine::Image* star = stars[i].get()) star->color = i < starsCount_ ? glm::vec4(1.0f) : unearnedStar;
  if (confetti) confetti->Play();
  Show(0.0f);
  LevelEvents::onWinShown.Raise();
}

void WinSequence::Update() {
  if (elapsed_ > balanceAt() + popSeconds) return;
  elapsed_ += world().time().unscaledDeltaTime;
  Show(elapsed_);
}

void WinSequence::Show(float time) {
  for (int i = 0; i < kStars; ++i) {
    const float at = firstStarAt + starInterval * static_cast<float>(i);
    if (engine::Image* star = stars[i].get()) SetScale(&star->gameObject(), Pop(time, at, popSeconds));
    // Each earned star is announced once, as it appears (the star sound).
    if (i == starsRaised_ && i < starsCount_ && time >= at) {
      ++starsRaised_;
      LevelEvents::onStarShown.Raise(i);
    }
  }
  SetScale(title.get(), Pop(time, titleAt(), popSeconds));
  SetScale(earnedRow.get(), Pop(time, countAt(), popSeconds));
  SetScale(balanceRow.get(), Pop(time, balanceAt(), popSeconds));
  // The count eases out, so its last coins tick by slowly.
  const float t = std::clamp((time - countAt()) / countSeconds, 0.0f, 1.0f);
  const std::int32_t earned = std::max(0, GameFlow::COINS - startBalance_);
  shownEarned_ = static_cast<std::int32_t>(std::lround(static_cast<float>(earned) * (1.0f - (1.0f - t) * (1.0f - t))));
  if (earnedText) earnedText->text = "+" + Utils::FormatAmountString(shownEarned_);
}

}  // namespace tc
