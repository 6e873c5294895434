/*
 * Finds a variant by exact, case-sensitive type name and applies its load step in place.
 */
#include "ads/ad_data_variant.h"

#include <cstdlib>

namespace tc {

std::optional<AdDataVariant> FindAdDataVariant(std::string_view typeName) {
  for (const AdDataVariant& variant : kAdDataVariants)
    if (variant.typeName == typeName) return variant;
  return std::nullopt;
}

void ApplyVariantStep(AdData& data, Channel variantChannel, std::int32_t runtimeIdentity) {
  const std::int32_t authored = data.param;
  data.channel = variantChannel;
  // With identity 7, an authored 0 becomes 7 while 5 stays 5.
  if (authored == 0) data.param = std::abs(runtimeIdentity);
}

}  // namespace tc
