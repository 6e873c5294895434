#include "platform/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// A float's digits without the point, and the power of ten of the first of them.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The fewest correctly rounded significant digits that read back as the value (9 always do).
Digits ShortestDigits(float value) {
  char text[32];
  for (int precision = 0;; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (precision == 8 || std::strtof(text, nullptr) == value) break;
  }
  // text is d[.ddd]e±xx
  Digits result;
  const char* c = text;
  for (; *c != 'e'; ++c)
    if (*c != '.') result.digits += *c;
  result.exponent = std::atoi(c + 1);
  return result;
}

// Written plainly a whole number shows the float's exact value: among the texts of the fewest
// characters that read back, the nearest one (90282311680, not 90282310000).
std::string Plain(float value, const Digits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  if (count <= d.exponent + 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." + d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

std::string Scientific(const Digits& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// digits[.digits][e[±]digits], with at least one digit before the exponent.
bool IsDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// "inf", "infinity" or "nan" in any case, after an optional minus.
std::optional<double> SpecialValue(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  double value = 0.0;
  if (lower == "inf" || lower == "infinity") value = std::numeric_limits<double>::infinity();
  else if (lower == "nan") value = std::numeric_limits<double>::quiet_NaN();
  else return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string ShortestText(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0.0f ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0.0f) return sign + "0";
  const float magnitude = std::fabs(value);
  const Digits digits = ShortestDigits(magnitude);
  const std::string plain = Plain(magnitude, digits);
  const std::string scientific = Scientific(digits);
  return sign + (scientific.size() < plain.size() ? scientific : plain);
}


std::optional<double> ParseDecimal(std::string_view text) {
  if (const std::optional<double> special = SpecialValue(text)) return special;
  if (!IsDecimal(text)) return std::nullopt;
  const std::string copy(text);  // strtod wants the end marked
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace engine
