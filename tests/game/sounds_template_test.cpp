#include <gtest/gtest.h>

#include <filesystem>

#include "flow/core/level_events.h"
#include "game/templates/crowd_events.h"
#include "game/templates/sounds_template.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/core/static_event_registry.h"
#include "platform/core/world.h"

namespace {

class SoundsTemplate : public testing::Test {
 protected:
  SoundsTemplate() {
    world.RegisterTemplate(tc::kSoundsTemplate, tc::BuildSoundsTemplate);
    world.RegisterTemplate(tc::kMusicTemplate, tc::BuildMusicTemplate);
    root = &world.Instantiate(tc::kSoundsTemplate);
    world.Step(kFrame);
  }
  ~SoundsTemplate() override { engine::ResetStaticEvents(); }

  std::vector<engine::AudioSource*> Sources(const std::string& clip) const {
    std::vector<engine::AudioSource*> found;
    for (engine::AudioSource* source : root->GetComponentsInChildren<engine::AudioSource>())
      if (source->clip->name == clip) found.push_back(source);
    return found;
  }
  int Playing(const std::string& clip) const {
    int playing = 0;
    for (const engine::AudioSource* source : Sources(clip)) playing += source->isPlaying() ? 1 : 0;
    return playing;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::World world;
  engine::GameObject* root = nullptr;
};

// The sources' clip lengths time "is playing" off the device, so they must be the files' lengths.
TEST_F(SoundsTemplate, EveryClipIsAShippedFileOfTheLengthTheSourceExpects) {
  std::vector<engine::AudioSource*> sources = root->GetComponentsInChildren<engine::AudioSource>();
  sources.push_back(world.Instantiate(tc::kMusicTemplate).GetComponent<engine::AudioSource>());
  ASSERT_EQ(sources.size(), 16u);
  for (const engine::AudioSource* source : sources) {
    SCOPED_TRACE(source->clip->name);
    const auto file = std::filesystem::path(TC_ASSETS_DIR) / "audio" / (source->clip->name + ".wav");
    EXPECT_NEAR(engine::ReadWav(file).seconds(), source->clip->length, 1e-3);
  }
}

// A crowd falling at once is heard as a few deaths one after another, never as all of them.
TEST_F(SoundsTemplate, ManyDeathsAtOnceStartOneVoiceAFewFramesApartAndNoMoreThanThree) {
  for (int i = 0; i < 20; ++i) tc::CrowdEvents::soldierDied.RaiseEvent();
  EXPECT_EQ(Playing("death"), 1);
  int most = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (int i = 0; i < 5; ++i) tc::CrowdEvents::soldierDied.RaiseEvent();
    world.Step(kFrame);
    most = std::max(most, Playing("death"));
  }
  EXPECT_EQ(most, 3);
}

TEST_F(SoundsTemplate, ThePopRisesThroughAStreakOfAdditionsAndFallsBackAfterAPause) {
  engine::AudioSource& pop = *Sources("soldier_added").at(0);
  for (const float expected : {1.0f, 1.05f, 1.1f, 1.15f}) {
    tc::CrowdEvents::soldierAdded.RaiseEvent();
    EXPECT_FLOAT_EQ(pop.pitch(), expected);
    world.Step(0.1f);
  }
  for (int i = 0; i < 20; ++i) tc::CrowdEvents::soldierAdded.RaiseEvent();
  EXPECT_FLOAT_EQ(pop.pitch(), 1.6f) << "the streak stops rising";
  world.Step(1.0f);
  tc::CrowdEvents::soldierAdded.RaiseEvent();
  EXPECT_FLOAT_EQ(pop.pitch(), 1.0f);
}

TEST_F(SoundsTemplate, EachStarShownRingsHigherAndTheWinPlaysItsJingle) {
  const std::vector<engine::AudioSource*> stars = Sources("star");
  ASSERT_EQ(stars.size(), 3u);
  for (int star = 0; star < 3; ++star) tc::LevelEvents::onStarShown.Raise(star);
  EXPECT_EQ(Playing("star"), 3);
  EXPECT_FLOAT_EQ(stars[0]->pitch(), 1.0f);
  EXPECT_LT(stars[0]->pitch(), stars[1]->pitch());
  EXPECT_LT(stars[1]->pitch(), stars[2]->pitch());
  EXPECT_EQ(Playing("win"), 0);
  tc::LevelEvents::onWinShown.Raise();
  EXPECT_EQ(Playing("win"), 1);
}

}  // namespace
