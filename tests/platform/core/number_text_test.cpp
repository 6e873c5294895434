#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/number_text.h"

namespace {

TEST(NumberText, WritesTheShortestRoundTrippingFormPlainOnATie) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {600.0f, "600"},         {1.05f, "1.05"},       {0.65f, "0.65"},
      {-0.5f, "-0.5"},         {0.0f, "0"},           {-0.0f, "-0"},
      {1e6f, "1e+06"},         {123456789.0f, "123456792"},
      {1e-5f, "1e-05"},        {0.001f, "0.001"},     {100000.0f, "1e+05"},  {10000.0f, "10000"},
      {90282311680.0f, "90282311680"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ShortestText(c.value), c.text) << c.text;
}

// Where the standard library can write floats, both must agree on every value.
TEST(NumberText, AgreesWithTheStandardLibraryOnRandomBitPatterns) {
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (value != value) continue;  // NaN payloads are spelled differently
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    ASSERT_EQ(engine::ShortestText(value), std::string(text, end)) << "bits " << bits;
  }
}

TEST(NumberText, ReadsAWholeNumberAsTheStandardLibraryDoes) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12.5", 12.5}, {"-3", -3.0}, {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"0", 0.0},
      {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+1", std::nullopt}, {" 1", std::nullopt},
      {"1 ", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {"0x10", std::nullopt},
      {"inf", std::numeric_limits<double>::infinity()}, {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"infin", std::nullopt}, {"+inf", std::nullopt}, {"1e999", std::nullopt}, {"12abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseDecimal(c.text), c.value) << '"' << c.text << '"';
  for (const char* nan : {"nan", "NaN", "-nan"}) {
    const std::optional<double> value = engine::ParseDecimal(nan);
    ASSERT_TRUE(value) << nan;
    EXPECT_TRUE(std::isnan(*value)) << nan;
  }
}

}  // namespace
