#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/world.h"
#include "support/writes_fail.h"

namespace fs = std::filesystem;
using engine::Preferences;
using testing_support::WritesFail;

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
  store.SetInt("COINS", 99);
  engine::LogCapture log;
  {
    WritesFail full;
    EXPECT_FALSE(store.SaveIfChanged());
  }
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(log.Count("previous store is kept"), 1);
  EXPECT_EQ(store.GetInt("COINS"), 99);
  EXPECT_EQ(fs::directory_entry(file).file_size(), before.size());
  // The failed write leaves no temporary file behind.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_TRUE(entry.path() == file || entry.path().extension() == ".lock") << entry.path();
}

TEST_F(StoreFile, ADamagedFileGivesDefaultsOneLogLineAndIsMovedAside) {
  std::ofstream(file) << "{\"ints\": {\"COINS\": 5";
  engine::LogCapture log;
  Preferences store(file);
  EXPECT_EQ(store.GetInt("COINS"), 0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged.1"));
  EXPECT_FALSE(fs::exists(file));
}

// Each damaged store is set aside under a number of its own, so no copy replaces an earlier one;
// only the newest five stay.
TEST_F(StoreFile, EveryDamagedStoreKeepsItsOwnCopyAndTheNewestFiveStay) {
  for (int start = 1; start <= 7; ++start) {
    std::ofstream(file) << "damaged " << start;
    engine::LogCapture log;
    Preferences store(file);
    EXPECT_EQ(log.Count("moved to " + file.string() + ".damaged." + std::to_string(start)), 1) << start;
  }
  std::vector<std::string> kept;
  for (const fs::path& copy : Preferences::DamagedCopies(file)) {
    std::ifstream in(copy);
    kept.push_back(copy.filename().string() + ": " + std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"prefs.json.damaged.3: damaged 3", "prefs.json.damaged.4: damaged 4",
                                            "prefs.json.damaged.5: damaged 5", "prefs.json.damaged.6: damaged 6",
                                            "prefs.json.damaged.7: damaged 7"}));
}

std::vector<engine::PreferenceRange> Ranges() {
  using Kind = engine::PreferenceRange::Kind;
  return {{"LEVEL", Kind::Int, 0, 1000, 0}, {"Step", Kind::Int, 0, 4, 0}, {"DTime", Kind::Float, 0, 600, 600}};
}

// A player's store is corrected value by value: one line per bad key, every other key kept.
TEST_F(StoreFile, BadValuesTakeTheirDefaultOrNearestValueAndEveryOtherKeyIsKept) {
  std::ofstream(file) << R"({"ints": {"LEVEL": -5, "Step": 9, "COINS": 120, "frac": 2.5, "flag": true,
                                     "big": 5000000000, "text": "7", "endless": 1e400},
                            "floats": {"DTime": 1e30, "odd": 0.25, "huge": 1e300, "beyond": -1E+400},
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
  EXPECT_FALSE(store.HasKey("endless"));
  EXPECT_FALSE(store.HasKey("beyond"));
  for (const char* key : {"\"LEVEL\" was -5, outside 0 to 1000; using 0", "\"Step\" was 9", "\"frac\" holds 2.5",
                          "\"flag\" holds true", "\"big\" was 5000000000", "\"text\" holds \"7\"",
                          "\"DTime\" was 1e+30", "\"huge\" holds 1e+300", "unknown section \"extra\"",
                          "\"endless\" holds \"1e400\", not a whole number; it takes its default",
                          "\"beyond\" holds \"-1E+400\", not a 32-bit number; it takes its default"})
    EXPECT_EQ(log.Count(key), 1) << key;
  EXPECT_EQ(log.lines().size(), 11u);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(Preferences::DamagedCopies(file).empty());
  // Writes keep the ranges too: the next level after the last never wraps.
  store.SetInt("LEVEL", 5000);
  EXPECT_EQ(store.GetInt("LEVEL"), 1000);
}

TEST_F(StoreFile, AStoreMissingASectionKeepsTheOther) {
  std::ofstream(file) << R"({"ints": {"COINS": 5}})";
  Preferences store(file);
  EXPECT_EQ(store.GetInt("COINS"), 5);
  std::ofstream(file) << R"({"floats": {"DTime": 5}, "ints": [1]})";
  engine::LogCapture log;
  Preferences other(file);
  EXPECT_EQ(other.GetFloat("DTime"), 5.0f);
  EXPECT_TRUE(log.Contains("section \"ints\" is not an object"));
  EXPECT_TRUE(Preferences::DamagedCopies(file).empty());
}

TEST_F(StoreFile, AFolderIsRefusedNotRenamedAndAFailedMoveIsNotReportedAsDone) {
  engine::LogCapture log;
  {
    Preferences store(folder);
    store.SetInt("COINS", 3);
    EXPECT_TRUE(store.Flush());
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(Preferences::DamagedCopies(folder).empty());
  EXPECT_TRUE(log.Contains("is a folder, not a store file"));

  // A folder in the way of the aside name makes the move fail.
  std::ofstream(file) << "not json";
  fs::create_directories(file.string() + ".damaged.1/inside");
  log.Clear();
  Preferences store(file);
  EXPECT_TRUE(log.Contains("could not be moved aside"));
  EXPECT_FALSE(log.Contains("moved to"));
  store.SetInt("COINS", 3);
  store.Flush();
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");  // left as it was
}

TEST_F(StoreFile, AWriteThatKeepsFailingIsLoggedOnce) {
  Preferences store(file);
  WritesFail full;
  engine::LogCapture log;
  for (int frame = 0; frame < 5; ++frame) {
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

namespace {

// A link is followed: the file it leads to is written and the link stays. Whatever is no regular
// file is refused before it is read (a pipe would block the start, /dev/zero never ends) and is
// left exactly as it was.
TEST_F(StoreFile, ALinkIsFollowedAndSpecialFilesAreRefusedBeforeTheyAreRead) {
  const fs::path target = folder / "real.json";
  std::ofstream(target) << R"({"ints": {"COINS": 900}})";
  fs::create_symlink(target, file);
  {
    Preferences store(file);
    EXPECT_EQ(store.GetInt("COINS"), 900);
    store.SetInt("COINS", 901);
    ASSERT_TRUE(store.Flush());
  }
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(Preferences(target).GetInt("COINS"), 901);

  const fs::path pipe = folder / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_symlink(folder / "nothing.json", folder / "dangling.json");
  fs::create_symlink("/dev/zero", folder / "zero.json");
  const struct {
    fs::path store;
    const char* said;
  } cases[] = {
      {pipe, "is a named pipe, not a store file"},
      {"/dev/null", "is a character device, not a store file"},
      {folder / "zero.json", "is a character device, not a store file"},
      {folder / "dangling.json", "is a link that leads to no file"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    Preferences store(c.store);
    EXPECT_EQ(log.Count(c.said), 1) << c.store;
    EXPECT_EQ(log.Count("progress is kept in memory only"), 1) << c.store;
    EXPECT_FALSE(store.file().has_value()) << c.store;
    store.SetInt("COINS", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("COINS"), 5);
    EXPECT_TRUE(Preferences::DamagedCopies(c.store).empty()) << c.store;
    EXPECT_FALSE(fs::exists(c.store.string() + ".lock")) << c.store;
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(folder / "nothing.json"));
}

TEST_F(StoreFile, AStoreOverOneMebibyteIsSetAsideUnread) {
  std::ofstream(file) << R"({"ints": {"COINS": 5}, "floats": {}})" << std::string(1024 * 1024, ' ');
  engine::LogCapture log;
  Preferences store(file);
  EXPECT_EQ(log.Count("is damaged (larger than 1024 KiB)"), 1);
  EXPECT_FALSE(store.HasKey("COINS"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged.1"));
}

// A second store on a claimed file reads it, says so in one line and never writes: the first
// one's progress stays whatever the second does.
TEST_F(StoreFile, ASecondStoreOnTheSameFilePlaysFromACopy) {
  Preferences first(file);
  first.SetInt("COINS", 900);
  ASSERT_TRUE(first.Flush());
  engine::LogCapture log;
  Preferences second(file);
  EXPECT_EQ(log.Count("is in use by another game; this one plays from a copy and saves nothing"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(second.GetInt("COINS"), 900);
  second.SetInt("COINS", 0);
  second.DeleteAll();
  EXPECT_TRUE(second.Flush());
  EXPECT_EQ(Preferences(file).GetInt("COINS"), 900);
}

// The store a game process keeps: it counts up and writes after every step, telling the test
// through the pipe which step it has written completely. It never returns.
[[noreturn]] void RunWriter(const fs::path& file, int id, int reportFd) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  Preferences store(file);
  const char holds = store.file() ? 'H' : 'C';
  (void)!::write(reportFd, &holds, 1);
  for (int step = 1;; ++step) {
    store.SetInt("WRITER", id);
    store.SetInt("STEP", step);
    store.SetInt("COINS", step * 100 + id);
    store.SetFloat("PAD", static_cast<float>(step));
    if (!store.SaveIfChanged()) ::_exit(3);
    (void)!::write(reportFd, &step, sizeof step);
  }
}

struct Writer {
  pid_t pid = -1;
  int fd = -1;
  bool held = false;
};

// Starts a writer and waits until it has opened the store, so that the next one starts beside it.
Writer StartWriter(const fs::path& file, int id) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    RunWriter(file, id, ends[1]);
  }
  ::close(ends[1]);
  char holds = 0;
  EXPECT_EQ(::read(ends[0], &holds, 1), 1);
  return {pid, ends[0], holds == 'H'};
}

// Kills the writer and reads its last completely written step.
int Stop(const Writer& writer) {
  ::kill(writer.pid, SIGKILL);
  ::waitpid(writer.pid, nullptr, 0);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(writer.fd, buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  ::close(writer.fd);
  int last = 0;
  if (said.size() >= sizeof(int)) std::memcpy(&last, said.data() + said.size() / sizeof(int) * sizeof(int) - sizeof(int), sizeof(int));
  return last;
}

// Two games on one store, killed at random moments: the store is always a complete write, of the
// one that holds it, no older than its last finished write.
TEST_F(StoreFile, TwoGamesKilledAtRandomMomentsNeverLoseTheStore) {
  std::mt19937 random(24);
  std::uniform_int_distribution<int> pause(0, 3000);
  for (int round = 0; round < 60; ++round) {
    {
      Preferences seed(file);
      seed.SetInt("WRITER", 0);
      seed.SetInt("STEP", 0);
      seed.SetInt("COINS", 0);
      ASSERT_TRUE(seed.Flush());
    }
    const Writer a = StartWriter(file, 1);
    ::usleep(static_cast<useconds_t>(pause(random)));
    const Writer b = StartWriter(file, 2);
    ::usleep(static_cast<useconds_t>(pause(random)));
    const bool aFirst = random() % 2 == 0;
    const int firstLast = Stop(aFirst ? a : b);
    ::usleep(static_cast<useconds_t>(pause(random) / 4));
    const int secondLast = Stop(aFirst ? b : a);
    const int aLast = aFirst ? firstLast : secondLast, bLast = aFirst ? secondLast : firstLast;
    const bool aHeld = a.held, bHeld = b.held;
    ASSERT_TRUE(aHeld != bHeld) << "round " << round << ": one game, and only one, holds the store";

    engine::LogCapture log;
    Preferences after(file);
    ASSERT_EQ(log.lines().size(), 0u) << "round " << round << ": " << log.lines().front();
    const int writer = after.GetInt("WRITER", -1), step = after.GetInt("STEP", -1);
    ASSERT_EQ(after.GetInt("COINS", -1), writer == 0 ? 0 : step * 100 + writer) << "round " << round;
    const int last = writer == 1 ? aLast : writer == 2 ? bLast : 0;
    const bool holder = writer == 1 ? aHeld : writer == 2 ? bHeld : true;
    EXPECT_TRUE(holder) << "round " << round << ": written by the game that did not hold the store";
    if (writer == 0) {
      EXPECT_EQ(aHeld ? aLast : bHeld ? bLast : 0, 0) << "round " << round << ": a finished write was lost";
    } else {
      // The write in flight at the kill may have landed, or not.
      EXPECT_TRUE(step == last || step == last + 1) << "round " << round << ": " << step << " after " << last;
    }
  }
}

}  // namespace
