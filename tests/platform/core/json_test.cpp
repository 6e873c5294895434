#include <gtest/gtest.h>

#include <string>

#include "platform/core/json.h"

namespace {

std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, ReadingStopsAtTheDepthLimitWithoutUsingTheStack) {
  EXPECT_EQ(engine::ParseJson(Nested(engine::kMaxJsonDepth)).dump().size(), Nested(engine::kMaxJsonDepth).size());
  try {
    // The prefix is 9 bytes and the object itself is level 1, so the 64th bracket opens level 65
    // at byte 9 + 64 = 73.
    engine::ParseJson("{\"name\": " + Nested(100000) + "}");
    FAIL() << "a value nested 100,000 deep was read";
  } catch (const engine::JsonError& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper than 64 levels at byte 73"), std::string::npos) << e.what();
  }
  // Brackets inside texts are not nesting.
  EXPECT_EQ(engine::ParseJson("[\"" + std::string(1000, '[') + "\\\"{\"]").size(), 1u);
}

// Only a whole number token beyond a double is quoted: texts, ordinary numbers and tokens the
// parser cannot read are left as they are.
TEST(Json, HugeNumbersCanBeReadAsTextSoThatTheRestOfTheTextIsKept) {
  EXPECT_THROW(engine::ParseJson("[1e400]"), engine::JsonError);
  EXPECT_EQ(engine::ParseJsonWithHugeNumbersAsText(R"({"a": [1e400, -2E+999, 1e-400, 12, "1e400 \" 1e400"]})").dump(),
            R"({"a":["1e400","-2E+999",0.0,12,"1e400 \" 1e400"]})");
  EXPECT_THROW(engine::ParseJsonWithHugeNumbersAsText("[1e400e5]"), engine::JsonError);
}

TEST(Json, OutputOfForeignTextNeverFailsAndPreviewsStayShort) {
  // The byte ff is never valid UTF-8 and comes out as U+FFFD, the three bytes EF BF BD.
  EXPECT_EQ(engine::JsonText(std::string("a\xff" "b")), "\"a\xEF\xBF\xBD" "b\"");
  EXPECT_EQ(engine::JsonPreview(engine::Json::array({1, 2, 3})), "a list of 3");
  EXPECT_EQ(engine::JsonPreview(engine::Json{{"a", 1}}), "an object of 1 fields");
  EXPECT_EQ(engine::JsonPreview(engine::Json(std::string(100, 'x'))), "\"" + std::string(39, 'x') + "...");
}

}  // namespace
