/*
 * Plays sounds through one SoundsManager and checks which sources are running and how many haptic
 * pulses were given. Clips have set lengths and the tests step the world's time, so a source falls
 * silent at a known moment. The pulse count is static and shared by all tests, hence the reset
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "crowd/sounds_manager.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"

namespace {

using engine::AudioSource;
using engine::Haptics;

class SoundsManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Haptics::Reset();
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("Sounds");
    sounds = &root.AddComponent<tc::SoundsManager>();
    // The lengths matter to the tests below: 0.5 s for an added soldier, 0.3 s for a strike, 0.4 s
    // for the tower bonus.
    sounds->soldierAddedSound = &AddSource(root, 0.5f);
    for (int i = 0; i < 3; ++i) sounds->swordAttackSound.emplace_back(&AddSource(root, 0.3f));
    sounds->towerBonusSound = &AddSource(root, 0.4f);
  }
  void TearDown() override { Haptics::Reset(); }

  AudioSource& AddSource(engine::GameObject& root, float seconds) {
    auto& source = world.CreateObject("source", &root).AddComponent<AudioSource>();
    source.clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"clip", seconds});
    return source;
  }
  int strikesPlaying() const {
    int playing = 0;
    for (const auto& strike : sounds->swordAttackSound) playing += strike->isPlaying() ? 1 : 0;
    return playing;
  }

  engine::World world;
  tc::SoundsManager* sounds = nullptr;
};

// Each bonus raises the pitch by 0.05, from 1.0 for the first to 1.45 for the tenth, and
// bonusIndex ends at the number played.
TEST_F(SoundsManagerTest, TowerBonusesRiseInPitchWithoutHaptics) {
  for (int i = 0; i < 10; ++i) {
    sounds->PlayTowerBonusSound();
    EXPECT_FLOAT_EQ(sounds->towerBonusSound->pitch(), 1.0f + 0.05f * static_cast<float>(i)) << "bonus " << i;
    EXPECT_TRUE(sounds->towerBonusSound->isPlaying());
  }
  EXPECT_EQ(sounds->bonusIndex, 10);
  EXPECT_EQ(Haptics::pulseCount(), 0);
}

TEST_F(SoundsManagerTest, PlayingASourceTwiceInOneFrameStartsItOnceAndPulsesTwice) {
  AudioSource& added = *sounds->soldierAddedSound;
  // Both plays fall at 0.1 s. At 0.55 s the 0.5 s clip has run 0.45 s and still sounds; at 0.65 s
  // it has run 0.55 s and is over. The pulse is given per call, even though the second call starts
  // no new play.
  world.Step(0.1f);
  sounds->PlaySound(added);
  sounds->PlaySound(added);
  EXPECT_EQ(Haptics::pulseCount(), 2);
  world.Step(0.45f);
  EXPECT_TRUE(added.isPlaying());
  world.Step(0.1f);
  EXPECT_FALSE(added.isPlaying()) << "both plays started at the same instant";
}

TEST_F(SoundsManagerTest, AStrikeStartsOnlyWhenThePickedSoundIsSilent) {
  sounds->PlayRandomSwordAttack();
  EXPECT_EQ(strikesPlaying(), 1);
  EXPECT_EQ(Haptics::pulseCount(), 1);

  // With every strike sound still playing, whichever is picked stays as it is.
  for (const auto& strike : sounds->swordAttackSound) strike->Play();
  Haptics::Reset();
  for (int i = 0; i < 20; ++i) sounds->PlayRandomSwordAttack();
  EXPECT_EQ(Haptics::pulseCount(), 0);

  // Steps just past the 0.3 s strike clips, so whichever sound is picked next is silent and can
  // start.
  world.Step(0.31f);
  EXPECT_EQ(strikesPlaying(), 0);
  sounds->PlayRandomSwordAttack();
  EXPECT_EQ(strikesPlaying(), 1);
  EXPECT_EQ(Haptics::pulseCount(), 1);
}

TEST_F(SoundsManagerTest, StrikePicksSpreadOverEverySound) {
  std::vector<int> picks(3, 0);
  for (int round = 0; round < 60; ++round) {
    sounds->PlayRandomSwordAttack();
    for (size_t i = 0; i < picks.size(); ++i)
      if (sounds->swordAttackSound[i]->isPlaying()) ++picks[i];
    // Stopping all strikes keeps each round to one running sound, so 60 rounds give 60 picks,
    // about 20 per sound. The bound of 5 leaves wide room for chance.
    for (const auto& strike : sounds->swordAttackSound) strike->Stop();
  }
  for (size_t i = 0; i < picks.size(); ++i) EXPECT_GT(picks[i], 5) << "sound " << i;
}

}  // namespace
