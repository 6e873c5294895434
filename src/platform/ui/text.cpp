/*
 * Decodes a label's UTF-8 text into code points on each call.
 */
#include "platform/ui/text.h"

#include "platform/ui/utf8.h"

namespace engine {

std::u32string Text::codePoints() const { return DecodeUtf8(text); }

}  // namespace engine
