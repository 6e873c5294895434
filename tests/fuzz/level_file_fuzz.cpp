// A level file as the game and `trenchcrowd-levels check` read it: only a LevelFileError may come out.
#include "fuzz_input.h"
#include "game/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tc::ParseLevel(engine::ParseJson(fuzz::Text(data, size)), "fuzz.json");
  } catch (const engine::JsonError&) {
  } catch (const tc::LevelFileError&) {
  }
  return 0;
}
