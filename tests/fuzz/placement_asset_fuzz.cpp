// A placement asset; the reader answers with an error text, never an exception.
#include <string>

#include "ads/ad_asset_loader.h"
#include "fuzz_input.h"
#include "platform/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!tc::AdAssetLoader::ParseAdAsset(fuzz::Text(data, size), "fuzz.json", error)) static_cast<void>(engine::JsonText(error));
  return 0;
}
