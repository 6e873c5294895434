#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crowd_scene.h"
#include "flow/core/crowd_limits.h"
#include "game/templates/crowd_events.h"

namespace {

using testing::ElementsAre;

// Soldiers run at 2.5 units per second, 0.05 per frame: 150 frames take them 7.5 units on.
constexpr int kPastTheGate = 150;

TEST(Gates, AMultiplierGivesEachPassingSoldierItsCountOfCopiesAndNeverFiresForTheCopies) {
  // One soldier enters, so the result is 1 + amount: x2 leaves three, because the original stays
  // and two copies join it, while x0 leaves the original alone.
  const struct {
    int amount;
    int soldiersAfter;
  } cases[] = {{2, 3}, {0, 1}, {3, 4}};
  for (const auto& c : cases) {
    CrowdScene scene;
    tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0)});
    tc::AmountEffector& gate = scene.Gate(tc::kMultiplierGateTemplate, CrowdScene::Standing(0, 2), c.amount);
    const int& added = scene.CountRaises(tc::CrowdEvents::soldierAdded);
    scene.Frames(kPastTheGate);
    const std::string label = "x" + std::to_string(c.amount);
    EXPECT_EQ(gate.multiplierText->text, label);
    EXPECT_EQ(crowd.transform().childCount(), c.soldiersAfter) << label;
    EXPECT_EQ(added, 1) << label;  // raised once per passing soldier, copies or not
    // The gate stands at z 2, so z above 3 shows that the copies run on past it just as the
    // original does.
    for (tc::Soldier* soldier : CrowdScene::SoldiersOf(crowd)) EXPECT_GT(soldier->transform().position().z, 3.0f) << label;
  }
}

TEST(Gates, ASubtractorTakesOneSoldierPerContactCountingDownThenVanishes) {
  CrowdScene scene;
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0), CrowdScene::Standing(0, -1),
                                           CrowdScene::Standing(0, -2), CrowdScene::Standing(0, -3),
                                           CrowdScene::Standing(0, -4)});
  tc::AmountEffector& gate = scene.Gate(tc::kSubtractorGateTemplate, CrowdScene::Standing(0, 2), 3);
  // This reference turns false once the gate is destroyed, so it can be polled when the plain
  // reference to the component may no longer be used.
  const engine::ObjectRef gateObject = gate.gameObject().ref();
  scene.Frames(1);
  std::vector<std::string> labels{gate.multiplierText->text};
  int soldiers = crowd.transform().childCount();
  // A label is recorded only when it differs from the last one. The 200 frames are 4 s at 0.02 s
  // each: the third soldier has 4 units to run, at most 80 frames, and the gate lasts about 50
  // more, so it is gone before the limit.
  for (int frame = 0; frame < 200 && gateObject; ++frame) {
    if (gateObject && gate.multiplierText->text != labels.back()) labels.push_back(gate.multiplierText->text);
    scene.Frames(1);
  }
  EXPECT_THAT(labels, ElementsAre("-3", "-2", "-1", "-0"));
  EXPECT_FALSE(gateObject) << "destroyed a second after its count ran out";
  scene.Frames(kPastTheGate);
  EXPECT_EQ(soldiers, 5);
  // Five soldiers less the three the gate takes leaves two.
  ASSERT_EQ(crowd.transform().childCount(), 2);
  for (tc::Soldier* soldier : CrowdScene::SoldiersOf(crowd)) EXPECT_GT(soldier->transform().position().z, 3.0f);
}

TEST(Gates, ASubtractorUsedUpClosesAtOnceAndShowsItsCountBelowZero) {
  // The label is a minus sign followed by the count left. A gate of 1 ends at 0 and reads "-0"; a
  // gate of 0 still takes one soldier, ends at -1 and reads "--1".
  const struct {
    int amount;
    const char* label;
  } cases[] = {{1, "-0"}, {0, "--1"}};
  for (const auto& c : cases) {
    CrowdScene scene;
    // The second soldier is 1.5 units back, or 30 frames. The spent gate stays for about a second,
    // 50 frames, so this soldier meets it while it is closed but not yet destroyed.
    tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0), CrowdScene::Standing(0, -1.5f)});
    tc::AmountEffector& gate = scene.Gate(tc::kSubtractorGateTemplate, CrowdScene::Standing(0, 2), c.amount);
    const engine::ObjectRef gateObject = gate.gameObject().ref();
    while (crowd.transform().childCount() == 2) scene.Frames(1);
    // The loop stops in the frame the first soldier disappears, when the gate's text and renderer
    // still exist and can be read although they are already disabled.
    EXPECT_EQ(gate.multiplierText->text, c.label);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_FALSE(gate.multiplierText->enabled());
    EXPECT_FALSE(gate.multiplierRenderer->enabled());
    scene.Frames(kPastTheGate);
    EXPECT_EQ(crowd.transform().childCount(), 1) << c.label << ": the soldier behind passes the closed gate";
    EXPECT_FALSE(gateObject);
  }
}

TEST(Gates, ASubtractorClosedByOneContactIgnoresTheOthersOfTheSameStep) {
  CrowdScene scene;
  // Side by side, both bodies reach the gate in the same physics step.
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(-0.5f, 0), CrowdScene::Standing(0.5f, 0)});
  tc::AmountEffector& gate = scene.Gate(tc::kSubtractorGateTemplate, CrowdScene::Standing(0, 2), 1);
  while (gate.isOpen()) scene.Frames(1);
  // A count of 0 rather than -1 shows that the second contact was not charged after the first had
  // closed the gate.
  EXPECT_EQ(gate.amount, 0);
  scene.Frames(kPastTheGate);
  EXPECT_EQ(crowd.transform().childCount(), 1);
}

TEST(Gates, ASoldierKilledByOneGateIsNotCopiedByAnotherInTheSameStep) {
  CrowdScene scene;
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0)});
  // Overlapping gates: the subtractor's contact comes first, as it was placed first.
  tc::AmountEffector& minus = scene.Gate(tc::kSubtractorGateTemplate, CrowdScene::Standing(0, 2), 5);
  tc::AmountEffector& times = scene.Gate(tc::kMultiplierGateTemplate, CrowdScene::Standing(0, 2), 2);
  const int& added = scene.CountRaises(tc::CrowdEvents::soldierAdded);
  scene.Frames(kPastTheGate);
  // The subtractor kills the soldier first, so the multiplier's contact in that step must neither
  // copy it nor raise the event. One kill takes the subtractor from 5 to 4.
  EXPECT_EQ(crowd.transform().childCount(), 0);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(minus.amount, 4);
  EXPECT_EQ(times.multiplierText->text, "x2");
}

TEST(Gates, SetUpTintsThePanelAndLabelsBothKinds) {
  CrowdScene scene;
  tc::AmountEffector& times = scene.Gate(tc::kMultiplierGateTemplate, {0, 0, 5}, 4);
  tc::AmountEffector& minus = scene.Gate(tc::kSubtractorGateTemplate, {0, 0, 9}, 7);
  scene.Frames(1);
  EXPECT_EQ(times.multiplierText->text, "x4");
  EXPECT_EQ(minus.multiplierText->text, "-7");
  EXPECT_EQ(times.multiplierRenderer->color, times.color);
  EXPECT_EQ(minus.multiplierRenderer->color, minus.color);
  // Without this check the two comparisons above would also pass if both gates had the same tint.
  EXPECT_NE(times.color, minus.color);
}

TEST(Gates, ASoldierReenteringAGateItPassedIsLeftAlone) {
  CrowdScene scene;
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0)});
  // An x1 gate turns one soldier into two. If either of them set it off again on the second run,
  // the crowd would grow to three or more.
  scene.Gate(tc::kMultiplierGateTemplate, CrowdScene::Standing(0, 2), 1);
  scene.Frames(kPastTheGate);
  ASSERT_EQ(crowd.transform().childCount(), 2);
  // Both, the soldier and its copy made inside the gate, are carried back and run through again.
  for (tc::Soldier* soldier : CrowdScene::SoldiersOf(crowd)) {
    const glm::vec3 at = soldier->transform().position();
    // Only z goes back to 0, so each soldier keeps its lane and meets the gate at z 2 once more.
    soldier->transform().SetPosition({at.x, at.y, 0.0f});
  }
  scene.Frames(kPastTheGate);
  EXPECT_EQ(crowd.transform().childCount(), 2);
}

}  // namespace

namespace {

TEST(Gates, AnAdderGivesTheFirstSoldierItsCountOfCopiesThenVanishes) {
  CrowdScene scene;
  // The scene registers only the multiplier and subtractor templates, so the adder has to be
  // registered before Gate instantiates it by name.
  scene.world.RegisterTemplate(tc::kAdderGateTemplate, tc::BuildAdderGateTemplate);
  tc::SoldiersParent& crowd = scene.Crowd({CrowdScene::Standing(0, 0), CrowdScene::Standing(0, -1.5f)});
  tc::AmountEffector& gate = scene.Gate(tc::kAdderGateTemplate, CrowdScene::Standing(0, 2), 10);
  const engine::ObjectRef gateObject = gate.gameObject().ref();
  scene.Frames(1);
  EXPECT_EQ(gate.multiplierText->text, "+10");
  scene.Frames(kPastTheGate);
  EXPECT_EQ(crowd.transform().childCount(), 12) << "the first soldier and its ten copies, and the second soldier";
  EXPECT_FALSE(gateObject);
}

TEST(Gates, AMultiplierMakesNoCopiesPastTheCrowdCap) {
  CrowdScene scene;
  std::vector<glm::vec3> placed{CrowdScene::Standing(0, 0)};
  // The rest of the crowd waits far behind the gate.
  for (int i = 1; i < tc::kMaxCrowdSize - 2; ++i)
    placed.push_back(CrowdScene::Standing(static_cast<float>(i % 30) - 15.0f, -100.0f - static_cast<float>(i / 30)));
  tc::SoldiersParent& crowd = scene.Crowd(placed);
  scene.Gate(tc::kMultiplierGateTemplate, CrowdScene::Standing(0, 2), 5);
  std::vector<int> reported;
  const auto token = tc::AmountEffector::onActed.Subscribe([&](tc::AmountEffector&, int change) { reported.push_back(change); });
  scene.Frames(kPastTheGate);
  EXPECT_EQ(crowd.transform().childCount(), tc::kMaxCrowdSize);
  // What the gate reports is what it made, not what its label promised.
  EXPECT_THAT(reported, ElementsAre(2));
  tc::AmountEffector::onActed.Unsubscribe(token);
}

TEST(Gates, EachContactReportsTheChangeItMadeToTheCrowd) {
  const struct {
    const char* gate;
    int amount;
    std::vector<int> changes;
  } cases[] = {{tc::kMultiplierGateTemplate, 3, {3, 3}}, {tc::kSubtractorGateTemplate, 3, {-1, -1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    CrowdScene scene;
    scene.Crowd({CrowdScene::Standing(0, 0), CrowdScene::Standing(0, -1.5f)});
    tc::AmountEffector& gate = scene.Gate(c.gate, CrowdScene::Standing(0, 2), c.amount);
    std::vector<int> reported;
    const auto token = tc::AmountEffector::onActed.Subscribe([&](tc::AmountEffector& from, int change) {
      EXPECT_EQ(&from, &gate);
      reported.push_back(change);
    });
    scene.Frames(kPastTheGate);
    EXPECT_EQ(reported, c.changes);
    tc::AmountEffector::onActed.Unsubscribe(token);
  }
}

}  // namespace
