#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/world.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

class StoreFile : public testing::Test {
 protected:
  StoreFile() {
    folder = fs::temp_directory_path() / ("tc-prefs-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "prefs.json";
  }
  ~StoreFile() override { fs::remove_all(folder); }
  std::string Contents() const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder, file;
};

TEST_F(StoreFile, IntsAndFloatsSurviveARoundTripExactly) {
  {
    Preferences store(file);
    store.SetFloat("DTime", 37.5f);
    store.SetFloat("odd", 0.1f);
    store.SetInt("COINS", 120);
    EXPECT_EQ(store.GetInt("COINS"), 120);  // visible before any write
    ASSERT_TRUE(store.Flush());
  }
  Preferences again(file);
  EXPECT_EQ(again.GetFloat("DTime", 600.0f), 37.5f);
  EXPECT_EQ(again.GetFloat("odd"), 0.1f);
  EXPECT_EQ(again.GetInt("COINS"), 120);
  EXPECT_EQ(again.GetInt("LEVEL"), 0);
  EXPECT_EQ(again.GetFloat("missing", 600.0f), 600.0f);
  // A key holds one kind; reading it as the other gives the default.
  EXPECT_EQ(again.GetInt("DTime", -1), -1);
}

TEST_F(StoreFile, AFailedWriteLeavesThePreviousFileIntact) {
  Preferences store(file);
  store.SetInt("COINS", 10);
  ASSERT_TRUE(store.Flush());
  const std::string before = Contents();
  // A folder where the temporary file must go makes the write fail, whoever runs the test.
  fs::create_directory(file.string() + ".tmp");
  store.SetInt("COINS", 99);
  engine::LogCapture log;
  EXPECT_FALSE(store.SaveIfChanged());
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(log.Count("previous store is kept"), 1);
  EXPECT_EQ(store.GetInt("COINS"), 99);
}

TEST_F(StoreFile, ADamagedFileGivesDefaultsOneLogLineAndIsMovedAside) {
  std::ofstream(file) << "{\"ints\": {\"COINS\": 5";
  engine::LogCapture log;
  Preferences store(file);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(StoreFile, TheWorldWritesChangesAtTheEndOfTheFrameThatMadeThem) {
  engine::World::Settings settings;
  settings.preferences = std::make_shared<Preferences>(file);
  engine::World world(settings);
  world.prefs().SetInt("LEVEL", 3);
  EXPECT_FALSE(fs::exists(file));
  world.Step(0.02f);
  EXPECT_EQ(Preferences(file).GetInt("LEVEL"), 3);
}

}  // namespace
