// The kit settings file; the reader answers with an error text, never an exception.
#include <string>

#include "ads/ad_asset_loader.h"
#include "fuzz_input.h"
#include "platform/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (!tc::AdAssetLoader::ParseSettings(fuzz::Text(data, size), "settings.json", error)) static_cast<void>(engine::JsonText(error));
  return 0;
}
