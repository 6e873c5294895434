// A script of the replay tool: JSON lines of ad requests and native reports.
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "replay_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tc::ParseReplayScript(std::string(fuzz::Text(data, size)), "fuzz.jsonl");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
