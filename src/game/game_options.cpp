#include "game/game_options.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace tc {
namespace {

// A whole number in [low, high] spelled out in full, or nothing.
std::optional<long> WholeNumber(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what turns down
  // "12px"; empty text already comes back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

ScreenshotRequest ParseScreenshotRequest(const std::string& text) {
  const size_t colon = text.find(':');
  const std::optional<long> frame =
      colon == std::string::npos ? std::nullopt : WholeNumber(std::string_view(text).substr(0, colon), 1, std::numeric_limits<long>::max());
  if (!frame || colon + 1 >= text.size())
    throw std::runtime_error("--screenshot: expected FRAME:FILE.png with a frame from 1, not \"" + text + "\"");
  return {*frame, text.substr(colon + 1)};
}

glm::ivec2 ParseSize(const std::string& text) {
  constexpr long kLargest = 8192;
  const size_t x = text.find('x');
  const std::string_view all(text);
  const std::optional<long> width = x == std::string::npos ? std::nullopt : WholeNumber(all.substr(0, x), 1, kLargest);
  const std::optional<long> height = x == std::string::npos ? std::nullopt : WholeNumber(all.substr(x + 1), 1, kLargest);
  if (!width || !height)
    throw std::runtime_error("--size: expected WxH in pixels (1 to 8192 each), not \"" + text + "\"");
  return {static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace tc
