// A level source as `trenchcrowd-levels build` reads and digs it.
#include "fuzz_input.h"
#include "game/level_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tc::BuildLevel(engine::ParseJson(fuzz::Text(data, size)), "fuzz.json");
  } catch (const engine::JsonError&) {
  } catch (const tc::LevelFileError&) {
  }
  return 0;
}
