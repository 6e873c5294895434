// The player's store file, read with the game's key ranges; a damaged file is moved aside, so
// each input is written afresh.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "flow/core/stored_key_ranges.h"
#include "fuzz_input.h"
#include "platform/core/preferences.h"

namespace {

// The store's file and the copies set aside, removed when the fuzzer ends.
class StoreFile {
 public:
  StoreFile() {
    // In memory where the system offers it: a file per input is most of the cost.
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
    path_ = folder / ("tc-store-fuzz-" + std::to_string(::getpid()) + ".json");
  }
  ~StoreFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    for (const std::filesystem::path& copy : engine::Preferences::DamagedCopies(path_)) std::filesystem::remove(copy, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StoreFile file;
  std::ofstream(file.path(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Preferences store(file.path(), tc::StoredKeyRanges());
  store.GetInt("LEVEL");
  store.ToJson();
  return 0;
}
