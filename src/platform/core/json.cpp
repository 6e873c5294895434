#include "platform/core/json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The parser's own errors cannot be made outside the library; this one reads the same to callers.
class JsonDepthError : public nlohmann::json::exception {
 public:
  explicit JsonDepthError(size_t offset)
      : exception(101, ("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
                        std::to_string(offset + 1))
                           .c_str()) {}
};

// Follows the text character by character: whether each one is part of a string, quotes included.
struct StringScan {
  bool inString = false;
  bool escaped = false;

  bool Take(char c) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      return true;
    }
    if (c == '"') inString = true;
    return inString;
  }
};

// Counts brackets outside strings; the parser itself reports every other fault.
void CheckDepth(std::string_view text) {
  int depth = 0;
  StringScan strings;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (strings.Take(c)) continue;
    if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) throw JsonDepthError(i);
    } else if (c == ']' || c == '}') {
      depth = std::max(0, depth - 1);
    }
  }
}

bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool InNumber(char c) { return StartsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A whole number token that the parser reads as infinity. strtod is what the parser itself uses;
// a token it cannot read to its end is left for the parser to report.
bool Overflows(const std::string& token) {
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  return end == token.c_str() + token.size() && std::isinf(value);
}

// The text with each number outside strings that overflows a double put in quotes.
std::string QuoteHugeNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  StringScan strings;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (strings.Take(c) || !StartsNumber(c)) {
      out += c;
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && InNumber(text[end])) ++end;
    const std::string token(text.substr(i, end - i));
    out += Overflows(token) ? '"' + token + '"' : token;
    i = end;
  }
  return out;
}

}  // namespace

Json ParseJson(std::string_view text) {
  CheckDepth(text);
  return Json::parse(text);
}

Json ParseJsonWithHugeNumbersAsText(std::string_view text) {
  CheckDepth(text);
  return Json::parse(QuoteHugeNumbers(text));
}

std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonText(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string JsonText(const std::string& text) { return JsonText(Json(text)); }

std::string JsonPreview(const Json& value) {
  constexpr size_t kLongest = 40;
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " fields";
  const std::string text = JsonText(value);
  // The quotes count too: 39 plain letters make 41 characters, so the text is cut.
  return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

}  // namespace engine
