#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tc {

// The game's short feedback sounds, most with a light haptic pulse. Nothing calls it in code: the
// scene's event listeners forward the gameplay events (soldier added, strike, tower bonus) to it.
class SoundsManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> soldierAddedSound;
  std::vector<engine::Ref<engine::AudioSource>> swordAttackSound;  // interchangeable strike sounds
  engine::Ref<engine::AudioSource> towerBonusSound;  // raised in pitch with every bonus
  int bonusIndex = 0;  // tower bonus sounds played so far in this scene

  // Plays the source from its start and gives a light haptic pulse.
  void PlaySound(engine::AudioSource& source);
  // Plays a randomly picked strike sound unless that one is still playing.
  void PlayRandomSwordAttack();
  // Plays the tower bonus one step higher than the last.
  void PlayTowerBonusSound();
};

}  // namespace tc
