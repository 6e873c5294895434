#include "platform/core/disk_log.h"

#include <iostream>

#include "platform/core/crash_note.h"

namespace engine {

DiskLog::DiskLog(std::filesystem::path path, std::string_view programAndVersion) : file_(std::move(path)) {
  crash_note::Install(file_.path(), programAndVersion);
  SetLogSink([this](LogLevel level, std::string_view line) {
    WriteLogToStandardError(level, line);
    if (!LogKeeps(level)) return;
    file_.Write(level, line);
    crash_note::Remember(line);
  });
  if (!file_.open()) LogWarning("the log file " + file_.path().string() + " cannot be written; logging to standard error only");
}

DiskLog::~DiskLog() { SetLogSink({}); }

int DiskLog::ErrorLines::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  std::cerr.put(static_cast<char>(c));
  if (c != '\n') {
    line_.push_back(static_cast<char>(c));
    return c;
  }
  log_.file_.Write(LogLevel::Error, line_);
  crash_note::Remember(line_);
  line_.clear();
  return c;
}

}  // namespace engine
