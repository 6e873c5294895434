#pragma once
#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text. Every byte that does not belong to a well-formed sequence (stray
// continuation bytes, cut-off sequences, overlong forms, surrogates, values above U+10FFFF)
// becomes one U+FFFD, so damaged text still shows where it is damaged.
std::u32string DecodeUtf8(std::string_view text);

// Appends the code point's UTF-8 bytes; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
