/*
 * Checks that DecodeUtf8 turns well-formed text into code points and puts one U+FFFD in place of
 * each byte it can't use.
 */
#include <gtest/gtest.h>

#include "platform/core/utf8.h"

namespace {

TEST(Utf8, DecodesEveryPlaneAndMarksEachBadByte) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string codePoints;
  };
  // Some literals are split to end a hex escape: in "a\x80b" the b would be read as a further hex
  // digit.
  const Case cases[] = {
      {"ascii", "Lv 3", U"Lv 3"},
      {"chinese", "关卡12", U"关卡12"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xB0", U"\u00E9\u20AC\U0001F4B0"},
      {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
      {"cut-off sequence at the end", "a\xE5\x85", U"a\uFFFD\uFFFD"},
      {"cut-off sequence before ascii", "\xE5\x85" "x", U"\uFFFD\uFFFDx"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"above the last plane", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF" "a", U"\uFFFDa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::DecodeUtf8(c.text), c.codePoints);
  }
}

}  // namespace
