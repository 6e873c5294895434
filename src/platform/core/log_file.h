#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/log.h"

namespace engine {

// A log kept on disk, for a game started from a desktop menu whose standard error nobody reads.
// Once the file reaches its size limit it moves aside to NAME.1 (replacing an older one) and a new
// file starts, so the log never grows without end.
class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultLimitBytes = 1024 * 1024;

  // $XDG_STATE_HOME/trenchcrowd/trenchcrowd.log, else ~/.local/state/trenchcrowd/trenchcrowd.log.
  static std::filesystem::path DefaultPath();

  // Opens the file for appending, making its folder; open() tells whether that worked.
  explicit LogFile(std::filesystem::path path, std::uintmax_t limitBytes = kDefaultLimitBytes);

  bool open() const { return out_.is_open(); }
  const std::filesystem::path& path() const { return path_; }
  // Appends one line with its time and level.
  void Write(LogLevel level, std::string_view line);

 private:
  void Open();
  void RotateWhenFull();

  std::filesystem::path path_;
  std::uintmax_t limitBytes_;
  std::ofstream out_;
  std::uintmax_t bytes_ = 0;
};

}  // namespace engine
