#include "crowd/sounds_manager.h"

#include "platform/audio/haptics.h"
#include "platform/core/world.h"

namespace tc {

void SoundsManager::PlaySound(engine::AudioSource& source) {
  source.Play();
  engine::Haptics::LightImpact();
}

void SoundsManager::PlayRandomSwordAttack() {
  const int i = world().random().Range(0, static_cast<int>(swordAttackSound.size()));
  engine::AudioSource& sound = *swordAttackSound[static_cast<size_t>(i)];
  // Strike events come every frame of a fight; a silent pick is what lets a new sound start.
  if (sound.isPlaying()) return;
  sound.Play();
  engine::Haptics::LightImpact();
}

void SoundsManager::PlayTowerBonusSound() {
  towerBonusSound->SetPitch(1.0f + 0.05f * static_cast<float>(bonusIndex));
  towerBonusSound->Play();
  ++bonusIndex;
}

}  // namespace tc
