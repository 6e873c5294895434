#pragma once
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/core/log_file.h"

namespace engine {

// While alive, every line the log keeps goes to standard error and to a log file, and the last of
// them wait for a crash note (see crash_note.h) in that file: the window's diagnostics, kept
// where a player started from a desktop menu can find them.
class DiskLog {
 public:
  DiskLog(std::filesystem::path path, std::string_view programAndVersion);
  ~DiskLog();
  DiskLog(const DiskLog&) = delete;
  DiskLog& operator=(const DiskLog&) = delete;

  const LogFile& file() const { return file_; }
  // A stream for a front end's own error lines: they go to standard error as written and, line by
  // line, into the file as errors.
  std::ostream& errors() { return errors_; }

 private:
  class ErrorLines : public std::streambuf {
   public:
    explicit ErrorLines(DiskLog& log) : log_(log) {}

   protected:
    int overflow(int c) override;

   private:
    DiskLog& log_;
    std::string line_;
  };

  LogFile file_;
  ErrorLines errorLines_{*this};
  std::ostream errors_{&errorLines_};
};

}  // namespace engine
