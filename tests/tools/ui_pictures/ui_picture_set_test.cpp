#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/json.h"
#include "platform/render/png_file.h"
#include "ui_picture_set.h"

namespace {

// The committed pictures and borders are what the tool draws today, so a change to either shows.
TEST(UiPictureSet, TheCommittedPicturesAreTheDrawnOnes) {
  const std::filesystem::path folder = std::filesystem::path(TC_ASSETS_DIR) / "ui";
  const engine::Json borders = engine::Json::parse(std::ifstream(folder / "pictures.json"));
  for (const tc::pictures::UiPictureFile& file : tc::pictures::DrawUiPictures()) {
    SCOPED_TRACE(file.name);
    std::string error;
    const std::optional<engine::Texture> committed = engine::LoadPng((folder / (file.name + ".png")).string(), &error);
    ASSERT_TRUE(committed) << error;
    EXPECT_EQ(committed->width, file.picture.width);
    EXPECT_EQ(committed->height, file.picture.height);
    EXPECT_TRUE(committed->rgba == file.picture.rgba) << "rerun trenchcrowd-ui-pictures assets/ui";
    EXPECT_EQ(borders.contains(file.name) ? borders[file.name]["border"].get<int>() : 0, file.border);
  }
}

// Nine-slice pictures leave their middle to stretch, and every picture fades out at its edge, so
// that no hard border shows when it is scaled.
TEST(UiPictureSet, SlicedPicturesHaveAMiddleAndEveryPictureAClearRim) {
  for (const tc::pictures::UiPictureFile& file : tc::pictures::DrawUiPictures()) {
    SCOPED_TRACE(file.name);
    EXPECT_LT(2 * file.border, std::min(file.picture.width, file.picture.height));
    const auto alphaAt = [&](int x, int y) { return file.picture.rgba[(static_cast<std::size_t>(y) * file.picture.width + x) * 4 + 3]; };
    EXPECT_LT(alphaAt(0, 0), 40);
    EXPECT_LT(alphaAt(file.picture.width - 1, file.picture.height - 1), 40);
  }
}

}  // namespace
