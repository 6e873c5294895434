#include <gtest/gtest.h>

#include <filesystem>

#include "game/templates/sounds_template.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/core/world.h"

namespace {

// The sources' clip lengths time "is playing" off the device, so they must be the files' lengths.
TEST(SoundsTemplate, EveryClipIsAShippedFileOfTheLengthTheSourceExpects) {
  engine::World world;
  world.RegisterTemplate(tc::kSoundsTemplate, tc::BuildSoundsTemplate);
  engine::GameObject& root = world.Instantiate(tc::kSoundsTemplate);
  const auto sources = root.GetComponentsInChildren<engine::AudioSource>();
  ASSERT_EQ(sources.size(), 7u);
  for (const engine::AudioSource* source : sources) {
    SCOPED_TRACE(source->clip->name);
    const auto file = std::filesystem::path(TC_ASSETS_DIR) / "audio" / (source->clip->name + ".wav");
    EXPECT_NEAR(engine::ReadWav(file).seconds(), source->clip->length, 1e-3);
  }
}

}  // namespace
