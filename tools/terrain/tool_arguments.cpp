/*
 * Turns command-line text into dig strokes and hit points. NumberList splits and checks the text,
 * ToFloat narrows each coordinate, and the two parsers place the values in x and z with y at 0.
 * Bad input throws std::invalid_argument quoting the whole text.
 */
#include "tool_arguments.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tctool {
namespace {

// Comma-separated numbers, exactly `count` of them.
std::vector<double> NumberList(std::string_view text, size_t count, const char* shape) {
  std::vector<double> numbers;
  size_t start = 0;
  // The <= lets a trailing comma produce an empty last item: in "1,2," start reaches 4, the text's
  // length, and the item is rejected. Empty text fails the same way.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    double value = 0.0;
    // from_chars stops at the first character it can't use, so the end is compared to reject "3x";
    // it also accepts "inf" and "nan", hence the finite check.
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || !std::isfinite(value))
      throw std::invalid_argument("\"" + std::string(text) + "\" is not " + shape + ": \"" + std::string(item) +
                                  "\" is not a finite number");
    numbers.push_back(value);
    start = comma + 1;
  }
  if (numbers.size() != count) throw std::invalid_argument("\"" + std::string(text) + "\" is not " + shape);
  return numbers;
}

float ToFloat(double value, std::string_view text) {
  // A value such as 1e39 is finite as a double but too large for a float.
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) throw std::invalid_argument("\"" + std::string(text) + "\" holds a number out of range");
  return single;
}

}  // namespace

DigStroke ParseDigStroke(std::string_view text, float scale) {
  const std::vector<double> n = NumberList(text, 5, "PX,PZ,HX,HZ,R");
  DigStroke stroke;
  stroke.previousPos = glm::vec3(ToFloat(n[0], text), 0.0f, ToFloat(n[1], text));
  stroke.hitPoint = glm::vec3(ToFloat(n[2], text), 0.0f, ToFloat(n[3], text));
  // Checked while still a double, since converting an out-of-range value to an integer is
  // undefined.
  if (n[4] != std::floor(n[4]) || n[4] < 0 || n[4] > kMaxRadius)
    throw std::invalid_argument("\"" + std::string(text) + "\": R must be a whole number of cells from 0 to " +
                                std::to_string(kMaxRadius));
  stroke.radius = static_cast<std::int32_t>(n[4]);
  // World units divided by the cell side: from (0,0) to (3,-8) at scale 0.5 is 8 / 0.5 = 16 cells.
  // The scale must be positive.
  const double span = std::max(std::abs(n[0] - n[2]), std::abs(n[1] - n[3])) / scale;
  if (span > kMaxStrokeCells)
    throw std::invalid_argument("\"" + std::string(text) + "\": the stroke spans more than " +
                                std::to_string(static_cast<long>(kMaxStrokeCells)) + " cells");
  return stroke;
}

glm::vec3 ParseHitPoint(std::string_view text) {
  const std::vector<double> n = NumberList(text, 2, "HX,HZ");
  return glm::vec3(ToFloat(n[0], text), 0.0f, ToFloat(n[1], text));
}

}  // namespace tctool
