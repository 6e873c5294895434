// The player's store file, read with the game's key ranges; a damaged file is moved aside, so
// each input is written afresh.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "flow/stored_key_ranges.h"
#include "fuzz_input.h"
#include "platform/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In memory where the system offers it: a file per input is most of the cost.
  static const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  static const std::filesystem::path file = folder / ("tc-store-fuzz-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  engine::Preferences store(file, tc::StoredKeyRanges());
  store.GetInt("LEVEL");
  store.ToJson();
  return 0;
}
