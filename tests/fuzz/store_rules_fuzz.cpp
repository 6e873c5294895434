// The ad kit's store rules file; the reader answers with an error naming the field, never another
// exception, and every rule it keeps is in its range.
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fuzz_input.h"
#include "store_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    for (const auto& [channel, rules] : tc::ParseStoreRules(std::string(fuzz::Text(data, size)), "store-rules.json")) {
      for (const double seconds : {rules.interstitialGapSeconds.value, rules.quietStartSeconds.value})
        if (!std::isfinite(seconds) || seconds < 0.0) std::abort();
      for (const int count : {rules.refreshesPerMinute.value, rules.bannerClosesPerSession.value})
        if (count < 1) std::abort();
    }
  } catch (const std::runtime_error&) {
  }
  return 0;
}
