/*
 * Drops coins onto a canvas and checks that each flies to the counter's icon, pays ten and
 * vanishes. The fixture stores a balance of 25 and then sets up the manager, canvas and icon; the
 * tests instantiate coins and step frames, reading the balance from GameFlow and the preferences.
 * A trace sink records the event names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crowd/coin_manager.h"
#include "flow/core/game_flow.h"
#include "flow/core/play_trace.h"
#include "flow/ui_manager.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using tc::GameFlow;
using tc::UIManager;

class CoinManagerTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  CoinManagerTest() {
    UIManager::ResetStatics();
    // Stored before the manager is created, so the tests start from a balance of 25.
    world.prefs().SetInt("COINS", 25);
    world.RegisterTemplate("Coin", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<tc::CoinManager>();
    });
    engine::Assembly assembly(world);
    // The registered manager without its screens: it shows the balance the coins add to.
    world.CreateObject("UIManager").AddComponent<UIManager>().SetEnabled(false);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    icon = &world.CreateObject("Coin Icon", &canvas);
    icon->SetTag("CoinImg");
    icon->AddComponent<engine::RectTransform>().SetAnchoredPosition({400.0f, 900.0f});
    // The sink captures this fixture, so the destructor has to clear it before the trace vector
    // goes away.
    tc::PlayTrace::SetSink([this](std::string_view event, const engine::Json&) { trace.emplace_back(event); });
  }
  ~CoinManagerTest() override {
    tc::PlayTrace::SetSink({});
    UIManager::ResetStatics();
  }

  void RunSeconds(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) world.Step(kFrame);
  }

  engine::World world;
  engine::GameObject* icon = nullptr;
  std::vector<std::string> trace;
};

TEST_F(CoinManagerTest, ACoinFliesFromWhereItDroppedToTheIconAndPaysTenOnArrival) {
  world.Step(kFrame);
  const glm::vec3 drop(300.0f, 500.0f, 12.0f);
  engine::GameObject& coin = world.Instantiate("Coin", {.position = drop});
  const engine::ObjectRef coinRef = coin.ref();
  // The test passes no parent; the coin places itself under the icon.
  EXPECT_EQ(coin.transform().parent(), &icon->transform());
  EXPECT_EQ(coin.transform().position(), drop) << "re-parenting keeps the screen position";

  RunSeconds(1.0f);
  const glm::vec3 midway = coin.transform().position();
  EXPECT_GT(glm::distance(midway, drop), 0.0f);
  EXPECT_GT(glm::distance(midway, icon->transform().position()), 0.0f);
  EXPECT_EQ(GameFlow::COINS, 25);

  // 1 + 1.05 = 2.05 s in total, or 123 frames. The coin is still on its way and unpaid at 1 s, and
  // must have paid by now.
  RunSeconds(1.05f);
  EXPECT_EQ(GameFlow::COINS, 35);
  // The payment has to reach the stored preferences as well as the balance in memory.
  EXPECT_EQ(world.prefs().GetInt("COINS"), 35);
  EXPECT_FALSE(coinRef) << "the coin vanishes when it pays";
  EXPECT_EQ(trace, std::vector<std::string>{"coin"});
}

TEST_F(CoinManagerTest, CoinsDroppedTogetherPayOneByOne) {
  for (int i = 0; i < 3; ++i) world.Instantiate("Coin", {.position = {100.0f * static_cast<float>(i), 50.0f, 5.0f}});
  RunSeconds(2.05f);
  // 25 + 3 × 10 = 55: coins that arrive together must not overwrite one another's payment.
  EXPECT_EQ(GameFlow::COINS, 55);
  EXPECT_EQ(icon->transform().childCount(), 0);
}

}  // namespace
