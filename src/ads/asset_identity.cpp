/*
 * Hands out 1, 2, 3 and so on from one function-local counter.
 */
#include "ads/asset_identity.h"

namespace tc {

std::int32_t NextAssetIdentity() {
  static std::int32_t last = 0;
  return ++last;
}

}  // namespace tc
