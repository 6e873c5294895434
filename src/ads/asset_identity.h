#pragma once
#include <cstdint>

namespace tc {

// The next run-time identity number of a loaded asset: a counter, so the numbers are distinct,
// positive and the same from run to run for the same load order.
std::int32_t NextAssetIdentity();

}  // namespace tc
