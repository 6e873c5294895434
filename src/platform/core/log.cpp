/*
 * Sends each log line, with its level, to one process-wide sink that can be swapped. A capture
 * installs a sink that stores lines in itself and puts the earlier sink back when it ends, so
 * nested captures must end in reverse order.
 */
#include "platform/core/log.h"

#include <cstdlib>
#include <iostream>

namespace engine {
namespace {

void DefaultSink(LogLevel level, std::string_view line) {
  // Read once, at the first line that reaches this sink; later changes to the environment have no
  // effect.
  static const bool showDebug = std::getenv("TRENCHCROWD_DEBUG") != nullptr;
  if (level == LogLevel::Debug && !showDebug) return;
  // Indexed by the level's numeric value, so the order must match LogLevel.
  static constexpr const char* kPrefix[] = {"", "warning: ", "error: ", "debug: "};
  std::cerr << kPrefix[static_cast<int>(level)] << line << '\n';
}

LogSink& Sink() {
  // Built on first use, so logging also works during static initialization elsewhere.
  static LogSink sink = DefaultSink;
  return sink;
}

LogSink ExchangeSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = sink ? std::move(sink) : LogSink(DefaultSink);
  return previous;
}

}  // namespace

void Log(std::string_view line) { Sink()(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Sink()(LogLevel::Warning, line); }
void LogError(std::string_view line) { Sink()(LogLevel::Error, line); }
void LogDebug(std::string_view line) { Sink()(LogLevel::Debug, line); }
void SetLogSink(LogSink sink) { ExchangeSink(std::move(sink)); }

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
