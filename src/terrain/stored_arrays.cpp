#include "terrain/stored_arrays.h"

#include <stdexcept>

#include "platform/core/bit_cast.h"
#include "terrain/base64.h"

namespace tc {
namespace {

template <class T>
std::string Encode(const std::vector<T>& values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(values.size() * 4);
  for (const T value : values) {
    const auto word = engine::BitCast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return EncodeBase64(bytes);
}

template <class T>
std::vector<T> Decode(std::string_view text) {
  const std::vector<std::uint8_t> bytes = DecodeBase64(text);
  if (bytes.size() % 4 != 0)
    throw std::invalid_argument(std::to_string(bytes.size()) + " bytes are not whole 32-bit values");
  std::vector<T> values(bytes.size() / 4);
  for (size_t i = 0; i < values.size(); ++i) {
    const std::uint8_t* b = &bytes[4 * i];
    const std::uint32_t word =
        std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
    values[i] = engine::BitCast<T>(word);
  }
  return values;
}

}  // namespace

std::string EncodeStoredInts(const std::vector<std::int32_t>& values) { return Encode(values); }
std::string EncodeStoredFloats(const std::vector<float>& values) { return Encode(values); }
std::vector<std::int32_t> DecodeStoredInts(std::string_view text) { return Decode<std::int32_t>(text); }
std::vector<float> DecodeStoredFloats(std::string_view text) { return Decode<float>(text); }

}  // namespace tc
