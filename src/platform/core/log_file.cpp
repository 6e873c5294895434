#include "platform/core/log_file.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

// "2027-01-01T03:30:00Z": the time in UTC, so lines from different days and zones sort.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

std::filesystem::path LogFile::DefaultPath() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    return std::filesystem::path(state) / "trenchcrowd" / "trenchcrowd.log";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "state" / "trenchcrowd" / "trenchcrowd.log";
}

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limitBytes)
    : path_(std::move(path)), limitBytes_(limitBytes) {
  Open();
  RotateWhenFull();
}

void LogFile::Open() {
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  out_.open(path_, std::ios::binary | std::ios::app);
  bytes_ = std::filesystem::file_size(path_, error);
  if (error) bytes_ = 0;
}

void LogFile::RotateWhenFull() {
  if (!out_.is_open() || bytes_ < limitBytes_) return;
  out_.close();
  std::error_code error;
  std::filesystem::rename(path_, path_.string() + ".1", error);
  Open();
}

void LogFile::Write(LogLevel level, std::string_view line) {
  if (!out_.is_open()) return;
  const std::string_view prefix = level == LogLevel::Info ? "info: " : LogLevelPrefix(level);
  const std::string text = Timestamp() + " " + std::string(prefix) + std::string(line) + "\n";
  out_ << text << std::flush;
  bytes_ += text.size();
  RotateWhenFull();
}

}  // namespace engine
