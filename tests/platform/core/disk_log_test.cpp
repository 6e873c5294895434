#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/core/crash_note.h"
#include "platform/core/disk_log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path ScratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("tc_disk_log_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  return folder;
}

TEST(LogFile, KeepsLinesWithTheirLevelsAndLeavesOutWhatTheVerbosityDrops) {
  const fs::path folder = ScratchFolder("levels");
  {
    DiskLog log(folder / "state/trenchcrowd.log", "test 1.0");
    Log("started");
    LogWarning("no sound device");
    LogDebug("frame 1");
    log.errors() << "trenchcrowd: video: no display\n";
  }
  const std::string text = ReadAll(folder / "state/trenchcrowd.log");
  EXPECT_THAT(text, HasSubstr("Z info: started\n"));
  EXPECT_THAT(text, HasSubstr("Z warning: no sound device\n"));
  EXPECT_THAT(text, HasSubstr("Z error: trenchcrowd: video: no display\n"));
  EXPECT_THAT(text, testing::Not(HasSubstr("frame 1")));
  fs::remove_all(folder);
}

TEST(LogFile, MovesAFullFileAsideAndStartsAnother) {
  const fs::path folder = ScratchFolder("rotate");
  const fs::path path = folder / "trenchcrowd.log";
  {
    LogFile file(path, 100);
    for (int i = 0; i < 5; ++i) file.Write(LogLevel::Info, "line " + std::to_string(i) + " of the log");
  }
  // Each line is 45 bytes: the third fills the file past 100 bytes, the next two start a new one.
  EXPECT_THAT(ReadAll(path.string() + ".1"), HasSubstr("line 2 of the log"));
  EXPECT_THAT(ReadAll(path.string() + ".1"), testing::Not(HasSubstr("line 3")));
  EXPECT_THAT(ReadAll(path), HasSubstr("line 3 of the log"));
  EXPECT_THAT(ReadAll(path), testing::Not(HasSubstr("line 2")));
  // A file already full when opened is moved aside at once.
  { LogFile reopened(path, 10); }
  EXPECT_FALSE(fs::exists(path) && fs::file_size(path) > 0);
  fs::remove_all(folder);
}

TEST(LogFile, AnUnwritablePlaceIsReportedNotFatal) {
  const fs::path folder = ScratchFolder("blocked");
  fs::create_directories(folder);
  std::ofstream(folder / "file") << "in the way";
  LogFile file(folder / "file/trenchcrowd.log");
  EXPECT_FALSE(file.open());
  file.Write(LogLevel::Error, "goes nowhere");
  fs::remove_all(folder);
}

// Runs the body in a child process that is expected to die, and gives back the log file's text.
template <typename Body>
std::string LogAfterDeath(const std::string& name, Body body) {
  const fs::path folder = ScratchFolder(name);
  const fs::path path = folder / "trenchcrowd.log";
  const pid_t child = fork();
  if (child == 0) {
    DiskLog log(path, "trenchcrowd 9.8.7");
    Log("loading level 3");
    LogWarning("no sound device");
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was meant to die";
  const std::string text = ReadAll(path);
  fs::remove_all(folder);
  return text;
}

TEST(CrashNote, AFatalSignalLeavesWhatEndedTheGameAndItsLastLines) {
  const std::string text = LogAfterDeath("signal", [] { std::raise(SIGABRT); });
  EXPECT_THAT(text, HasSubstr("crash: signal 6 (SIGABRT, the program aborted) in trenchcrowd 9.8.7\n"
                              "crash: the last lines before it:\n"
                              "  loading level 3\n"
                              "  no sound device\n"));
}

TEST(CrashNote, AnUncaughtExceptionIsNamedOnceWithItsMessage) {
  // Thrown on a thread of its own, nothing of the test can catch it.
  const std::string text = LogAfterDeath(
      "exception", [] { std::thread([] { throw std::runtime_error("level 3: no castle"); }).join(); });
  EXPECT_THAT(text, HasSubstr("crash: uncaught exception: level 3: no castle in trenchcrowd 9.8.7\n"));
  // The abort that ends an uncaught exception writes no second note.
  EXPECT_EQ(text.find("crash: signal"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
