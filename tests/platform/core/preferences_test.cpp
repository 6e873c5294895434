/*
 * Checks that a preference store keeps its values on disk and copes with files it cannot read or
 * write. Each test gets its own folder and opens stores on a file in it, often a second store to
 * see what really reached the disk. Setters change the value in memory at once; the file follows
 * on a Flush, a SaveIfChanged or the end of a world's frame. Captured log lines are counted, since
 * a fault must be told once, not every frame.
 */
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
    // Process id and test name keep runs apart, and the folder is emptied first in case an earlier
    // run with the same name left files.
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
  // The write goes to the temporary name first, so the failure leaves the old 10 on disk while
  // memory keeps 99.
  EXPECT_FALSE(store.SaveIfChanged());
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(log.Count("previous store is kept"), 1);
  EXPECT_EQ(store.GetInt("COINS"), 99);
}

TEST_F(StoreFile, ADamagedFileGivesDefaultsOneLogLineAndIsMovedAside) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // store opens it.
  std::ofstream(file) << "{\"ints\": {\"COINS\": 5";
  engine::LogCapture log;
  Preferences store(file);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
  EXPECT_FALSE(fs::exists(file));
}

std::vector<engine::PreferenceRange> Ranges() {
  using Kind = engine::PreferenceRange::Kind;
  return {{"LEVEL", Kind::Int, 0, 1000, 0}, {"Step", Kind::Int, 0, 4, 0}, {"DTime", Kind::Float, 0, 600, 600}};
}

// A player's store is corrected value by value: one line per bad key, every other key kept.
TEST_F(StoreFile, BadValuesTakeTheirDefaultOrNearestValueAndEveryOtherKeyIsKept) {
  // Step 9 becomes 4, the nearest end of its range. COINS has no range and stays. big has no range
  // either but must fit an int, so 5000000000 becomes 2147483647. 1e30 fits a float and is brought
  // down to 600; 1e300 does not and is dropped, like the values of the wrong type.
  std::ofstream(file) << R"({"ints": {"LEVEL": -5, "Step": 9, "COINS": 120, "frac": 2.5, "flag": true,
                                     "big": 5000000000, "text": "7"},
                            "floats": {"DTime": 1e30, "odd": 0.25, "huge": 1e300},
                            "extra": 1})";
  engine::LogCapture log;
  Preferences store(file, Ranges());
  EXPECT_EQ(store.GetInt("LEVEL"), 0);
  EXPECT_EQ(store.GetInt("Step"), 4);
  EXPECT_EQ(store.GetInt("COINS"), 120);
  EXPECT_FALSE(store.HasKey("frac"));
  EXPECT_FALSE(store.HasKey("flag"));
  EXPECT_EQ(store.GetInt("big"), 2147483647);
  EXPECT_FALSE(store.HasKey("text"));
  EXPECT_EQ(store.GetFloat("DTime", 600.0f), 600.0f);
  EXPECT_EQ(store.GetFloat("odd"), 0.25f);
  EXPECT_FALSE(store.HasKey("huge"));
  for (const char* key : {"\"LEVEL\" was -5, outside 0 to 1000; using 0", "\"Step\" was 9", "\"frac\" holds 2.5",
                          "\"flag\" holds true", "\"big\" was 5000000000", "\"text\" holds \"7\"",
                          "\"DTime\" was 1e+30", "\"huge\" holds 1e+300", "unknown section \"extra\""})
    EXPECT_EQ(log.Count(key), 1) << key;
  // Nine faults, nine lines: the good keys COINS and odd log nothing.
  EXPECT_EQ(log.lines().size(), 9u);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
  // Writes keep the ranges too: the next level after the last never wraps.
  store.SetInt("LEVEL", 5000);
  EXPECT_EQ(store.GetInt("LEVEL"), 1000);
}

TEST_F(StoreFile, AStoreMissingASectionKeepsTheOther) {
  std::ofstream(file) << R"({"ints": {"COINS": 5}})";
  Preferences store(file);
  EXPECT_EQ(store.GetInt("COINS"), 5);
  // A list in place of ints costs that section alone: DTime is still read and the file is not
  // moved aside.
  std::ofstream(file) << R"({"floats": {"DTime": 5}, "ints": [1]})";
  engine::LogCapture log;
  Preferences other(file);
  EXPECT_EQ(other.GetFloat("DTime"), 5.0f);
  EXPECT_TRUE(log.Contains("section \"ints\" is not an object"));
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

TEST_F(StoreFile, AFolderIsRefusedNotRenamedAndAFailedMoveIsNotReportedAsDone) {
  engine::LogCapture log;
  {
    Preferences store(folder);
    store.SetInt("COINS", 3);
    // Flush returns true here although the path is still a folder afterwards, so its result does
    // not prove that a file was written.
    EXPECT_TRUE(store.Flush());
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(folder.string() + ".damaged"));
  EXPECT_TRUE(log.Contains("is a folder, not a store file"));

  // A folder in the way of the aside name makes the move fail.
  std::ofstream(file) << "not json";
  fs::create_directories(file.string() + ".damaged/inside");
  log.Clear();
  Preferences store(file);
  EXPECT_TRUE(log.Contains("could not be moved aside"));
  EXPECT_FALSE(log.Contains("moved to"));
  // The damaged text could not be set aside, so a later write must not replace the only copy of
  // it.
  store.SetInt("COINS", 3);
  store.Flush();
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");  // left as it was
}

TEST_F(StoreFile, AWriteThatKeepsFailingIsLoggedOnce) {
  Preferences store(file);
  fs::create_directory(file.string() + ".tmp");
  engine::LogCapture log;
  for (int frame = 0; frame < 5; ++frame) {
    // A new value each frame gives SaveIfChanged something to write, so all five tries fail and
    // yet one line is logged.
    store.SetInt("COINS", frame);
    EXPECT_FALSE(store.SaveIfChanged());
  }
  EXPECT_EQ(log.Count("previous store is kept"), 1);
}

TEST_F(StoreFile, TheWorldWritesChangesAtTheEndOfTheFrameThatMadeThem) {
  engine::World::Settings settings;
  settings.preferences = std::make_shared<Preferences>(file);
  engine::World world(settings);
  world.prefs().SetInt("LEVEL", 3);
  EXPECT_FALSE(fs::exists(file));
  world.Step(0.02f);
  // A second store reads the file itself, so the 3 cannot come from the world's memory.
  EXPECT_EQ(Preferences(file).GetInt("LEVEL"), 3);
}

}  // namespace
