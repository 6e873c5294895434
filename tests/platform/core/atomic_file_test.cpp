#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AtomicFile : public testing::Test {
 protected:
  AtomicFile() {
    folder = fs::temp_directory_path() / ("tc-atomic-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "store.json";
    std::ofstream(file) << "previous";
  }
  ~AtomicFile() override { fs::remove_all(folder); }
  std::string Contents() const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder, file;
};

// A system that answers each write in turn from a script: a positive number takes at most that
// many bytes, 0 takes none, and -1 fails with the scripted errno. Past the script it fails with
// EIO, so a writer that never gives up still ends.
struct ScriptedWrites {
  struct Answer {
    ssize_t bytes;
    int error = 0;
  };
  std::vector<Answer> script;
  int calls = 0;

  engine::WriteCall Call() {
    return [this](int fd, const void* data, std::size_t size) -> ssize_t {
      const Answer answer = calls < static_cast<int>(script.size()) ? script[static_cast<size_t>(calls)] : Answer{-1, EIO};
      ++calls;
      if (answer.bytes < 0) {
        errno = answer.error;
        return -1;
      }
      return ::write(fd, data, std::min(size, static_cast<std::size_t>(answer.bytes)));
    };
  }
};

TEST_F(AtomicFile, ShortAndInterruptedWritesGoOnUntilTheWholeTextIsWritten) {
  ScriptedWrites writes{{{-1, EINTR}, {1}, {-1, EINTR}, {2}, {1000}}};
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(file, "replaced", false, error, writes.Call())) << error;
  EXPECT_EQ(Contents(), "replaced");
  EXPECT_EQ(writes.calls, 5);
}

// A write that takes nothing would be asked again for ever: the first one ends the attempt with
// one clear error, and the previous file stays whole with no temporary left beside it.
TEST_F(AtomicFile, AWriteThatMakesNoProgressFailsAtOnceAndKeepsThePreviousFile) {
  ScriptedWrites writes{{{3}, {0}, {0}, {0}}};
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(file, "replaced", false, error, writes.Call()));
  EXPECT_EQ(writes.calls, 2);
  EXPECT_NE(error.find("the write made no progress after 3 of 8 bytes"), std::string::npos) << error;
  EXPECT_EQ(Contents(), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
