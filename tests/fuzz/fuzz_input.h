#pragma once
// What every fuzz target shares: the input as text, and a log that stays quiet (readers log what
// they correct; printing it would cost most of each run).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
}

}  // namespace fuzz

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}
