#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// Standard base64 (RFC 4648 alphabet, '=' padding).
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Decodes standard padded base64; throws std::invalid_argument saying what is wrong and where.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace tc
