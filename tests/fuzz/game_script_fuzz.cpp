// A headless game's input script: JSON lines of touches, keys, digs and taps.
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "game/script_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tc::ParseScript(std::string(fuzz::Text(data, size)), "fuzz.jsonl");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
