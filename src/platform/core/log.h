#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Debug };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// The one diagnostic sink. By default lines go to standard error, those less important than the
// verbosity left out.
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogDebug(std::string_view line);
void SetLogSink(LogSink sink);  // an empty sink restores the default

// The least important lines the standard sinks keep: Info (info, warnings and errors) unless the
// environment sets TRENCHCROWD_DEBUG, which keeps debug lines too.
void SetLogVerbosity(LogLevel lowest);
bool LogKeeps(LogLevel level);
// The program whose name opens every line on standard error.
void SetLogProgram(std::string name);
// "warning: ", "error: ", "debug: ", or nothing for info.
std::string_view LogLevelPrefix(LogLevel level);
// What the default sink does with a line: standard error, when the verbosity keeps it.
void WriteLogToStandardError(LogLevel level, std::string_view line);

// Captures every line while alive (tests), then restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace engine
