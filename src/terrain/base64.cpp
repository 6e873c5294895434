/*
 * Converts bytes to padded base64 text and back, three bytes to four characters at a time, through
 * a 24-bit group. Encoding indexes the alphabet with six-bit slices, and decoding looks each
 * character up in a table inverted from that same alphabet at compile time. Decoding is strict:
 * the first bad character ends it with an exception, so no partial result is returned.
 */
#include "terrain/base64.h"

#include <array>
#include <stdexcept>

namespace tc {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;
constexpr int kPad = -2;

// Values 0..63 are digits and the two markers are negative, so they cannot collide. Entries start
// as invalid, which makes line breaks and spaces errors too.
constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  for (int& entry : table) entry = kInvalid;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  table['='] = kPad;
  return table;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  return "byte " + std::to_string(byte);
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  const size_t rest = bytes.size() - i;
  // One byte left gives two characters and "==", two give three and "=", with the missing low bits
  // zero: the single byte 0x4D becomes "TQ==".
  if (rest > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  // Empty text passes this check and decodes to no bytes.
  if (text.size() % 4 != 0)
    throw std::invalid_argument("base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const int value = kDecode[static_cast<unsigned char>(text[i + k])];
      // Padding only closes the text: "xxx=" or "xx==".
      const bool padAllowed = last && (k == 3 || (k == 2 && text[i + 3] == '='));
      if (value == kInvalid || (value == kPad && !padAllowed) || (value != kPad && padding > 0))
        throw std::invalid_argument("invalid base64 " + Describe(text[i + k]) + " at offset " + std::to_string(i + k));
      padding += value == kPad ? 1 : 0;
      values[k] = value == kPad ? 0 : value;
    }
    const std::uint32_t group = (std::uint32_t(values[0]) << 18) | (std::uint32_t(values[1]) << 12) |
                                (std::uint32_t(values[2]) << 6) | std::uint32_t(values[3]);
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    // Each '=' stands for one byte that was not there: "TQ==" gives group 0x4D0000 and padding 2,
    // so only 0x4D is stored.
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace tc
