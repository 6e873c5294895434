#include "flow/core/utils.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/png_file.h"
#include "platform/ui/canvas_group.h"

namespace {

using tc::Utils;

// The helpers read the current world: its device, its random source, its objects.
class WorldTest : public testing::Test {
 protected:
  engine::World world;
};

TEST(FormatAmountString, GroupsThousandsWithCommasAndShortensFromAMillion) {
  struct Case {
    int amount;
    const char* text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{5430, "5,430"},
                        Case{12034, "12,034"}, Case{999999, "999,999"}, Case{1000000, "100万"},
                        Case{1234567, "123.5万"}, Case{99999999, "10000万"}, Case{123456789, "1.2亿"},
                        Case{INT_MAX, "21.5亿"}, Case{-5, "-5"}, Case{-1000, "-1,000"}, Case{INT_MIN, "-21.5亿"}}) {
    const std::string text = Utils::FormatAmountString(c.amount);
    EXPECT_EQ(text, c.text) << c.amount;
    // Nothing a label could break the line at.
    EXPECT_EQ(text.find(' '), std::string::npos) << c.amount;
  }
}

class ClosestTest : public WorldTest {
 protected:
  engine::Transform& At(glm::vec3 position) {
    engine::GameObject& object = world.CreateObject("node");
    object.transform().SetPosition(position);
    return object.transform();
  }
};

// Runs each case through both the transform search and the point search, which must agree. The
// limit itself is excluded: a node 2 away is not found with limit 2, and with limit 0 even the
// source, at distance 0, is not. In the tie case tieB wins because it is listed before tieA.
TEST_F(ClosestTest, TheNearestStrictlyWithinTheLimitWinsAndTiesGoToTheFirst) {
  engine::Transform& source = At({1, 0, 1});
  engine::Transform& far = At({1, 0, 6});       // 5 away
  engine::Transform& tieA = At({1, 3, 1});      // 3 away
  engine::Transform& tieB = At({-2, 0, 1});     // 3 away
  engine::Transform& exactly2 = At({1, 0, 3});  // 2 away
  struct Case {
    const char* name;
    std::vector<engine::Transform*> nodes;
    float limit;
    engine::Transform* expected;
  };
  for (const Case& c : {Case{"nearest, whatever the order", {&far, &tieA, &exactly2}, 10.0f, &exactly2},
                        Case{"tie", {&far, &tieB, &tieA}, 10.0f, &tieB},
                        Case{"at the limit", {&exactly2, &far}, 2.0f, nullptr},
                        Case{"limit zero", {&source, &exactly2}, 0.0f, nullptr},
                        Case{"only beyond the limit", {&far}, 4.0f, nullptr},
                        Case{"empty entries skipped", {nullptr, &far, nullptr}, 10.0f, &far},
                        Case{"empty array", {}, 10.0f, nullptr}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utils::GetClosestTransformInArray(source, c.nodes, c.limit), c.expected);
    std::vector<glm::vec3> points;
    // Stays -1 when nothing is expected, which is also what the index search returns when it finds
    // nothing.
    int expectedIndex = -1;
    for (engine::Transform* node : c.nodes) {
      // The point list has no empty entries, so indices count the nodes that are really there. For
      // an empty entry, far and another empty entry, the expected index is 0, not 1.
      if (!node) continue;
      if (node == c.expected) expectedIndex = static_cast<int>(points.size());
      points.push_back(node->position());
    }
    EXPECT_EQ(Utils::GetClosestVectorIndexInArray(source.position(), points, c.limit), expectedIndex);
  }
}

// The result lines up with the input index by index, so an empty collider yields an empty entry
// instead of being dropped. A collider on a child object gives the child's transform, not its
// parent's.
TEST_F(ClosestTest, ColliderNodesComeEntryForEntry) {
  engine::GameObject& soldier = world.CreateObject("soldier");
  engine::GameObject& body = world.CreateObject("body", &soldier);
  const std::vector<engine::Ref<engine::Collider>> colliders{&body.AddComponent<engine::SphereCollider>(), nullptr,
                                                             &soldier.AddComponent<engine::SphereCollider>()};
  EXPECT_EQ(Utils::ColliderToTransformArray(colliders),
            (std::vector<engine::Transform*>{&body.transform(), nullptr, &soldier.transform()}));
}

// Four objects share 400 draws, about 100 each, and the bound of 60 leaves room for chance. The
// first 20 picks are kept as a string of the digits that end the names. Seeding with 1 has to
// bring the same string back, so a new world draws as if seeded with 1.
TEST_F(ClosestTest, RandomPicksAreUniformOverTheArrayAndRepeatForASeed) {
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < 4; ++i) objects.push_back(&world.CreateObject("pick" + std::to_string(i)));
  std::vector<int> hits(4, 0);
  std::string sequence;
  for (int draw = 0; draw < 400; ++draw) {
    engine::GameObject* pick = Utils::GetRandomObjectFromArray(objects);
    ++hits[static_cast<size_t>(std::find(objects.begin(), objects.end(), pick) - objects.begin())];
    if (draw < 20) sequence += pick->name().back();
  }
  for (int count : hits) EXPECT_GT(count, 60);
  world.random().Seed(1);
  std::string again;
  for (int draw = 0; draw < 20; ++draw) again += Utils::GetRandomObjectFromArray(objects)->name().back();
  EXPECT_EQ(again, sequence);
  // An empty array gives null, so a caller has to check the pick.
  EXPECT_EQ(Utils::GetRandomObjectFromArray({}), nullptr);
}

// The centre is half of each side, 540 and 960. The ratio is width over height, 1080 / 1920 =
// 0.5625, so a portrait screen lies below 1.
TEST_F(ClosestTest, ScreenCentreAndRatioFollowTheDevice) {
  world.device().screenWidth = 1080;
  world.device().screenHeight = 1920;
  EXPECT_EQ(Utils::GetScreenCenter(), glm::vec2(540.0f, 960.0f));
  EXPECT_FLOAT_EQ(Utils::GetScreenRatio(), 0.5625f);
}

class CanvasGroupsTest : public WorldTest {
 protected:
  CanvasGroupsTest() {
    for (const char* name : {"menu", "game", "over", "outside"}) {
      auto& group = world.CreateObject(name).AddComponent<engine::CanvasGroup>();
      // Half transparent is neither the shown nor the hidden look, so a group that no call has
      // changed can be told apart.
      group.alpha = 0.5f;
      groups.push_back(&group);
    }
    listed.assign(groups.begin(), groups.begin() + 3);
  }

  // "shown", "hidden" or "untouched" per group.
  std::vector<std::string> Looks() const {
    std::vector<std::string> looks;
    for (const engine::Ref<engine::CanvasGroup>& g : groups) {
      // All three properties have to agree. A group that was made visible but not clickable would
      // read as untouched and fail the comparison.
      if (g->alpha == 1.0f && g->interactable && g->blocksRaycasts) looks.push_back("shown");
      else if (g->alpha == 0.0f && !g->interactable && !g->blocksRaycasts) looks.push_back("hidden");
      else looks.push_back("untouched");
    }
    return looks;
  }

  std::vector<engine::Ref<engine::CanvasGroup>> groups;
  std::vector<engine::Ref<engine::CanvasGroup>> listed;  // every group but "outside"
};

TEST_F(CanvasGroupsTest, HideAllShowsOnlyTheChosenListedGroup) {
  Utils::HideAllCGs(listed, groups[1].get());
  EXPECT_EQ(Looks(), (std::vector<std::string>{"hidden", "shown", "hidden", "untouched"}));
  // With no group to show, the whole list is hidden, including the one shown a moment ago.
  Utils::HideAllCGs(listed, nullptr);
  EXPECT_EQ(Looks(), (std::vector<std::string>{"hidden", "hidden", "hidden", "untouched"}));
  // A group outside the list is not touched, even when it is the one to show.
  Utils::HideAllCGs(listed, groups[3].get());
  EXPECT_EQ(Looks(), (std::vector<std::string>{"hidden", "hidden", "hidden", "untouched"}));
}

// Seeding with 7 before each run makes both helpers draw from the same random sequence. Equal
// strings over ten draws mean they turn a draw into an index in the same way.
TEST_F(ClosestTest, ARandomObjectOfAListIsDrawnLikeOneOfAnArray) {
  std::vector<engine::GameObject*> objects;
  for (const char* name : {"a", "b", "c"}) objects.push_back(&world.CreateObject(name));
  world.random().Seed(7);
  std::string fromArray;
  for (int draw = 0; draw < 10; ++draw) fromArray += Utils::GetRandomObjectFromArray(objects)->name();
  world.random().Seed(7);
  std::string fromList;
  for (int draw = 0; draw < 10; ++draw) fromList += Utils::GetRandomObjectFromList(objects)->name();
  EXPECT_EQ(fromList, fromArray);
}

TEST_F(ClosestTest, TexturesFromFilesAndColoursAndTheStorePage) {
  engine::LogCapture log;
  // A missing file gives an empty result and a log line, so callers have to test the result before
  // using it.
  EXPECT_FALSE(Utils::LoadTexture("/no/such/picture.png"));
  EXPECT_TRUE(log.Contains("File does not exist "));

  const engine::Texture red = Utils::GetColoredTexture({1.0f, 0.0f, 0.0f, 1.0f});
  // The texture has 10000 pixels of four bytes each, 40000 in all. Looking at the last pixel shows
  // that the fill reaches the end, with 1.0 stored as 255.
  ASSERT_EQ(red.width * red.height, 10000);
  ASSERT_EQ(red.rgba.size(), 40000u);
  EXPECT_EQ(std::vector<std::uint8_t>(red.rgba.end() - 4, red.rgba.end()), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  // The process id in the name keeps test processes running at the same time from writing to the
  // same file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("tc_utils_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(engine::SavePng(red, file));
  const std::optional<tc::NamedTexture> loaded = Utils::LoadTexture(file);
  // Removed before the checks, so a failing one leaves no file behind. The loaded pixels are
  // already in memory.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, std::filesystem::path(file).filename().string());
  EXPECT_EQ(loaded->texture.rgba, red.rgba);

  std::string opened;
  // Replaces the device's link opener, so the address is captured here and no browser is opened.
  world.device().openLink = [&](const std::string& url) { opened = url; };
  Utils::Rate();
  EXPECT_EQ(opened, Utils::storePage + world.device().appIdentifier);
}

}  // namespace
