#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace tc {

// The timed reward box: counts ten minutes of game time down, pays 5000 coins when the count
// runs out and starts again; a rewarded video pays at once. The time left is stored under "DTime"
// when the app is paused, resumed or closed and when the box goes away with its scene, so the
// count goes on at the next start and after a scene reload.
class BoxManager : public engine::Component {
 public:
  // Seconds left until the payout.
  float downTime = 0.0f;
  // Shows the countdown as minutes and seconds.
  engine::Ref<engine::Text> downTimeText;

  // The time as "MM:SS": whole minutes and whole seconds, each at least two digits.
  static std::string GetTime(float time);
  // Plays the rewarded video; once it is watched the box pays and the count starts again.
  void WatchAd();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void StoreTimeLeft();
};

}  // namespace tc
