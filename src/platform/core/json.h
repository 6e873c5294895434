#pragma once
// The engine's JSON reader and writer. Game code includes this header, never the JSON library.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;
// Keeps members in insertion order: for output that people read line by line.
using OrderedJson = nlohmann::ordered_json;
using JsonError = nlohmann::json::exception;

// Deeper nesting than any of our files uses; a deeper value would only cost stack in the code
// that copies, compares or prints it.
inline constexpr int kMaxJsonDepth = 64;

// Parses text from outside (files, scripts, native reports). Throws JsonError when the text is
// not JSON or nests deeper than kMaxJsonDepth.
Json ParseJson(std::string_view text);
// Parses as ParseJson does, except that a number too large for a double (1e400), which would fail
// the whole text, is read as a text holding the number as written: a reader that checks each
// value then drops that one value and keeps the others.
Json ParseJsonWithHugeNumbersAsText(std::string_view text);

// One line of JSON text for output. Text that is not valid UTF-8 (a file name, a parser's quote
// of a bad byte) is printed with replacement characters instead of failing.
std::string JsonText(const Json& value);
std::string JsonText(const OrderedJson& value);
// The text as a JSON string.
std::string JsonText(const std::string& text);

// A short picture of a value for an error line: scalars as they are (long texts cut), lists and
// objects by their size only, so a foreign value is never printed whole.
std::string JsonPreview(const Json& value);
}  // namespace engine
