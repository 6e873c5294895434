/*
 * Saves a small picture and loads it back, then provokes failures and checks that their messages
 * say what went wrong. Both functions report failure through a false result and the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/png_file.h"

namespace {

std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tc_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
}

TEST(PngFile, RoundTripKeepsEveryPixelAndRowOrder) {
  engine::Texture picture;
  picture.width = 3;
  picture.height = 2;
  // Red runs from 0 to 200 in steps of 40, so any swapped pixels or rows show. The first pixel is
  // fully transparent yet coloured, which catches colour lost through alpha.
  for (int i = 0; i < 6; ++i) picture.rgba.insert(picture.rgba.end(), {std::uint8_t(i * 40), 7, std::uint8_t(255 - i), std::uint8_t(i == 0 ? 0 : 255)});
  const auto path = TempPath("round.png");
  std::string error;
  ASSERT_TRUE(engine::SavePng(picture, path.string(), &error)) << error;
  const auto loaded = engine::LoadPng(path.string(), &error);
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, picture.rgba);
}

TEST(PngFile, FailuresNameThePath) {
  std::string error;
  EXPECT_FALSE(engine::LoadPng("/nonexistent/picture.png", &error));
  EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos) << error;

  engine::Texture wrongSize;
  wrongSize.width = 4;
  wrongSize.height = 4;
  // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes.
  wrongSize.rgba.resize(10);
  EXPECT_FALSE(engine::SavePng(wrongSize, TempPath("bad.png").string(), &error));
  EXPECT_NE(error.find("expected 64"), std::string::npos) << error;

  // The picture itself is valid, so only the missing folder can make the save fail.
  engine::Texture fine{.width = 1, .height = 1, .rgba = {1, 2, 3, 4}, .version = 1};
  EXPECT_FALSE(engine::SavePng(fine, "/nonexistent/dir/out.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/out.png"), std::string::npos) << error;
}

}  // namespace
