#include "platform/core/log.h"

#include <cstdlib>
#include <iostream>

namespace engine {
namespace {

// Debug lines are the least important, errors the most.
int Importance(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return 0;
    case LogLevel::Info: return 1;
    case LogLevel::Warning: return 2;
    case LogLevel::Error: return 3;
  }
  return 3;
}

LogLevel& Verbosity() {
  static LogLevel lowest = [] {
    const char* debug = std::getenv("TRENCHCROWD_DEBUG");
    return debug && *debug ? LogLevel::Debug : LogLevel::Info;
  }();
  return lowest;
}

std::string& Program() {
  static std::string name;
  return name;
}

LogSink& Sink() {
  static LogSink sink = WriteLogToStandardError;
  return sink;
}

LogSink ExchangeSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = sink ? std::move(sink) : LogSink(WriteLogToStandardError);
  return previous;
}

}  // namespace

void Log(std::string_view line) { Sink()(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Sink()(LogLevel::Warning, line); }
void LogError(std::string_view line) { Sink()(LogLevel::Error, line); }
void LogDebug(std::string_view line) { Sink()(LogLevel::Debug, line); }
void SetLogSink(LogSink sink) { ExchangeSink(std::move(sink)); }

void SetLogVerbosity(LogLevel lowest) { Verbosity() = lowest; }
bool LogKeeps(LogLevel level) { return Importance(level) >= Importance(Verbosity()); }
void SetLogProgram(std::string name) { Program() = std::move(name); }

std::string_view LogLevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Debug: return "debug: ";
  }
  return "";
}

void WriteLogToStandardError(LogLevel level, std::string_view line) {
  if (!LogKeeps(level)) return;
  if (!Program().empty()) std::cerr << Program() << ": ";
  std::cerr << LogLevelPrefix(level) << line << '\n';
}

LogCapture::LogCapture()
    : previous_(ExchangeSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() { ExchangeSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int count = 0;
  for (const auto& line : lines_) count += line.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace engine
