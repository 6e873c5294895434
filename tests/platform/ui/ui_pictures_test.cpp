#include "platform/ui/ui_pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/ui/picture_borders.h"

namespace {

using testing::HasSubstr;

struct BordersCase {
  const char* text;
  const char* problem;
};

TEST(PictureBorders, AreWholePixelCountsInRangeAndEachFaultNamesItsMember) {
  const BordersCase cases[] = {
      {R"({"panel": {"border": 1e10}})", R"(member "panel.border": expected a whole number of pixels from 0 to 4096, found 10000000000.0)"},
      {R"({"panel": {"border": -100000}})", R"(member "panel.border": expected a whole number of pixels from 0 to 4096, found -100000)"},
      {R"({"panel": {"border": 18446744073709551615}})", R"(member "panel.border": expected a whole number)"},
      {R"({"panel": {"border": 4097}})", R"(member "panel.border": expected a whole number)"},
      {R"({"panel": {"border": 2.5}})", R"(member "panel.border": expected a whole number)"},
      {R"({"panel": {"border": "8"}})", R"(found "8")"},
      {R"({"panel": {}})", R"(member "panel.border": missing)"},
      {R"({"panel": {"border": 8, "slices": 9}})", R"(member "panel.slices": unknown member)"},
      {R"({"panel": 8})", R"(member "panel": expected {"border": PIXELS}, found 8)"},
      {R"([{"panel": {"border": 8}}])", "expected a JSON object of pictures, found a list of 1"},
      {R"({"panel": {"border": 8})", "not valid JSON"},
  };
  for (const BordersCase& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::PictureBorders read = engine::ParsePictureBorders(c.text);
    EXPECT_TRUE(read.borders.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_THAT(read.problems[0], HasSubstr(c.problem));
  }
}

TEST(PictureBorders, NestingDeeperThanTheOtherReadersAllowIsRefused) {
  const std::string deep = R"({"panel": {"border": 8}, "deep": )" + std::string(64, '[') + std::string(64, ']') + "}";
  const engine::PictureBorders read = engine::ParsePictureBorders(deep);
  EXPECT_TRUE(read.borders.empty());
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_THAT(read.problems[0], HasSubstr("nested deeper than 64 levels"));
}

TEST(PictureBorders, AFaultyEntryCostsOnlyItsOwnBorder) {
  const engine::PictureBorders read =
      engine::ParsePictureBorders(R"({"bad": {"border": -1}, "panel": {"border": 0}, "pill": {"border": 4096}})");
  EXPECT_EQ(read.borders, (std::map<std::string, int, std::less<>>{{"panel", 0}, {"pill", 4096}}));
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_THAT(read.problems[0], HasSubstr("member \"bad.border\""));
}

// A pictures folder of this test: a 20 x 12 picture and the given pictures.json.
class PicturesFolder : public testing::Test {
 protected:
  PicturesFolder() : folder(std::filesystem::temp_directory_path() / ("tc_ui_pictures_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
    engine::Texture picture;
    picture.width = 20;
    picture.height = 12;
    picture.rgba.assign(20 * 12 * 4, 200);
    engine::SavePng(picture, (folder / "panel.png").string());
  }
  ~PicturesFolder() override { std::filesystem::remove_all(folder); }

  int BorderOfPanel(const std::string& borders) {
    std::ofstream(folder / "pictures.json") << borders;
    engine::UiPictures pictures(folder, std::make_shared<engine::TextureAtlas>(64, 64));
    const engine::UiPicture* panel = pictures.Find("panel");
    return panel ? panel->border : -1;
  }

  std::filesystem::path folder;
};

TEST_F(PicturesFolder, ABorderOutOfRangeIsReportedWithTheFileAndThePictureIsStretchedWhole) {
  engine::LogCapture log;
  EXPECT_EQ(BorderOfPanel(R"({"panel": {"border": -100000}})"), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr((folder / "pictures.json").string() + ": member \"panel.border\""));
}

TEST_F(PicturesFolder, ABorderWiderThanHalfThePictureIsNarrowedToHalfItsShorterSide) {
  engine::LogCapture log;
  EXPECT_EQ(BorderOfPanel(R"({"panel": {"border": 6}})"), 6);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(BorderOfPanel(R"({"panel": {"border": 7}})"), 6);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("member \"panel.border\": 7 is more than half of the picture's 20 x 12 pixels"));
}

}  // namespace
