#include "flow/box_manager.h"

#include <cmath>
#include <cstdio>

#include "flow/ad_request.h"
#include "flow/core/game_flow.h"
#include "flow/core/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

constexpr float kFullCountdown = 600.0f;
constexpr int kPayout = 5000;

}  // namespace

std::string BoxManager::GetTime(float time) {
  // Both parts are cut, not rounded: 125.7 seconds gives 2 and 5, shown as "02:05".
  const int minutes = static_cast<int>(time / 60.0f);
  const int seconds = static_cast<int>(std::fmod(time, 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void BoxManager::WatchAd() {
  const engine::Ref<BoxManager> self = this;
  WatchRewardedVideo([self] {
    // The box may be gone when the video ends; the coins are still paid, so the payout reports
    // true either way.
    if (self) self->downTime = kFullCountdown;
    GameFlow::AddCoins(kPayout);
    return true;
  });
}

void BoxManager::Awake() {
  downTime = world().prefs().GetFloat(StoredKeys::kDTime, StoredKeys::kDTimeDefault);
  engine::LogDebug("DD" + engine::ShortestText(downTime));
  downTimeText->text = GetTime(downTime);
}

void BoxManager::Update() {
  downTime -= world().time().deltaTime;
  downTimeText->text = GetTime(downTime);
  if (downTime <= 0.0f) {
    // Restarts at the full time without carrying the overshoot: -0.02 becomes 600, not 599.98.
    downTime = kFullCountdown;
    GameFlow::AddCoins(kPayout);
  }
}

void BoxManager::OnApplicationPause(bool /*paused*/) { StoreTimeLeft(); }

void BoxManager::OnApplicationQuit() {
  engine::LogDebug("D" + engine::ShortestText(downTime));
  StoreTimeLeft();
}

// Written without a flush: the store writes its file at the end of the frame.
void BoxManager::OnDestroy() { world().prefs().SetFloat(StoredKeys::kDTime, downTime); }

void BoxManager::StoreTimeLeft() {
  world().prefs().SetFloat(StoredKeys::kDTime, downTime);
  world().prefs().Flush();
}

}  // namespace tc
