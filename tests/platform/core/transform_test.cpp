/*
 * Checks how placements pass between parent and child and how activity is inherited, and with them
 * the random generator and the language lookup. Computed positions are compared with a small
 * tolerance, because rotation brings rounding.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

using engine::GameObject;
using engine::World;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Transform, ReparentingKeepsEitherTheWorldOrTheLocalPlacement) {
  World world;
  GameObject& a = world.CreateObject("a");
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  GameObject& kept = world.CreateObject("kept");
  kept.transform().SetPosition({1, 2, 3});
  // With true the world position is kept and the local one changes; false, used below, keeps the
  // local numbers and lets the object jump.
  kept.transform().SetParent(&a.transform(), true);
  ExpectNear(kept.transform().position(), {1, 2, 3});

  GameObject& moved = world.CreateObject("moved");
  moved.transform().SetPosition({0, 0, 1});
  moved.transform().SetParent(&a.transform(), false);
  // Local (0, 0, 1) under a parent turned 90 degrees about y points along +x.
  ExpectNear(moved.transform().position(), {11, 0, 0});
  EXPECT_EQ(a.transform().GetChild(0).gameObject().name(), "kept");
  EXPECT_EQ(a.transform().GetChild(1).gameObject().name(), "moved");

  kept.transform().Detach();
  EXPECT_EQ(a.transform().childCount(), 1);
  ExpectNear(kept.transform().position(), {1, 2, 3});
  // moved was child 1; with kept gone it closes up to index 0.
  EXPECT_EQ(moved.transform().GetSiblingIndex(), 0);
}

TEST(Transform, ForwardCanBeSetAndPointsRoundTrip) {
  World world;
  GameObject& o = world.CreateObject("o");
  o.transform().SetForward({1, 0, 1});
  ExpectNear(o.transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
  ExpectNear(o.transform().up(), {0, 1, 0});
  o.transform().SetPosition({3, 4, 5});
  o.transform().SetLocalScale({2, 2, 2});
  // The object is turned, shifted and scaled at once, so the inverse has to undo all three.
  const glm::vec3 p = o.transform().TransformPoint({1, 2, 3});
  ExpectNear(o.transform().InverseTransformPoint(p), {1, 2, 3});
}

TEST(Transform, DeactivatedParentHidesChildrenFromFind) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  world.CreateObject("child", &parent);
  parent.SetActive(false);
  EXPECT_EQ(world.Find("child"), nullptr);
  EXPECT_FALSE(parent.transform().GetChild(0).gameObject().activeInHierarchy());
  // The child's own flag stays true; it is inactive only through its parent.
  EXPECT_TRUE(parent.transform().GetChild(0).gameObject().activeSelf());
}

TEST(Random, ASeedReplaysTheSameSequenceAndRangesHoldTheirBounds) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
    EXPECT_GE(x, -2.0f);
    EXPECT_LE(x, 3.0f);
    const int n = a.Range(0, 7);
    // b must make the same draws as a, used or not, or the two fall out of step in the next pass.
    b.Range(0, 7);
    EXPECT_GE(n, 0);
    // Whole numbers exclude the upper bound, while for floats 3.0 itself is allowed.
    EXPECT_LT(n, 7);
    const bool other = c.NextUint() != a.NextUint();
    b.NextUint();
    differs = differs || other;
  }
  EXPECT_TRUE(differs);
  // An empty range gives the bound itself.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Device, LanguageComesFromTheLocale) {
  // The part after the dot is optional, and an unknown locale gives a name of its own, not an
  // error.
  EXPECT_EQ(engine::SystemLanguageFromLocale("zh_CN.UTF-8"), "ChineseSimplified");
  EXPECT_EQ(engine::SystemLanguageFromLocale("zh_TW.UTF-8"), "ChineseTraditional");
  EXPECT_EQ(engine::SystemLanguageFromLocale("en_GB"), "English");
  EXPECT_EQ(engine::SystemLanguageFromLocale("xx_YY"), "Unknown");
}

}  // namespace
