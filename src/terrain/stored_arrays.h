#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// How a level stores a cell array: the 32-bit values little-endian, one after another, as base64.
std::string EncodeStoredInts(const std::vector<std::int32_t>& values);
// As above, for 32-bit floats (bit patterns kept exactly).
std::string EncodeStoredFloats(const std::vector<float>& values);
// Throws std::invalid_argument when the text is not base64 of whole 32-bit values.
std::vector<std::int32_t> DecodeStoredInts(std::string_view text);
// As above, for 32-bit floats.
std::vector<float> DecodeStoredFloats(std::string_view text);

}  // namespace tc
