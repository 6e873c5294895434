#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "crowd/amount_effector.h"
#include "crowd/crowd_badge.h"
#include "crowd/dig_trail.h"
#include "crowd/gate_popups.h"
#include "crowd/soldier.h"
#include "crowd/soldiers_parent.h"
#include "crowd/top_bar.h"
#include "flow/confetti_rain.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/utils.h"
#include "flow/ui_manager.h"
#include "flow/win_sequence.h"
#include "game/game_renderer.h"
#include "game/render/level_scene.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/gl_test_surface.h"
#include "platform/render/png_file.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Level 1 in play with the game's real screens, drawn offscreen at a phone's size by the game's
// own renderer. Pixels are read with the origin at the lower left, like the screen canvas.
class FeedbackFrames : public testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};

  FeedbackFrames() : scene(0, kScreen), renderer(tctest::TestSurface(), engine::Resources(TC_ASSETS_DIR)) {
    world().prefs().SetInt("Step", 4);
    scene.Play();
    scene.Step(2);
  }

  engine::World& world() { return scene.world(); }
  const engine::Camera& camera() { return *engine::Camera::Main(world()); }

  void Draw(const char* name) {
    renderer.scene().Draw(world());
    frame = tctest::TestSurface().ReadPixels();
    if (const char* folder = std::getenv("TC_FRAME_DIR"))
      engine::SavePng(frame, (std::filesystem::path(folder) / (std::string(name) + ".png")).string());
  }
  glm::ivec3 Pixel(glm::vec2 at) const {
    const int x = static_cast<int>(at.x), y = frame.height - 1 - static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return glm::ivec3(-1000);
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
  }
  // Pixels in a box around a point that pass the test.
  template <class Test>
  int Count(glm::vec2 centre, glm::vec2 half, Test&& test) const {
    int n = 0;
    for (float y = centre.y - half.y; y <= centre.y + half.y; y += 1.0f)
      for (float x = centre.x - half.x; x <= centre.x + half.x; x += 1.0f)
        if (test(Pixel({x, y}))) ++n;
    return n;
  }

  tctest::LevelScene scene;
  tc::GameRenderer renderer;
  engine::Texture frame;
};

bool White(glm::ivec3 c) { return c.x > 225 && c.y > 225 && c.z > 225; }

// The pixels that differ clearly between two frames.
int Changed(const engine::Texture& a, const engine::Texture& b) {
  int changed = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
    changed += d > 40;
  }
  return changed;
}

TEST_F(FeedbackFrames, AGateLabelFadesOutUnderTheTopBarShowsBelowItAndLiesUnderAModalsDim) {
  tc::AmountEffector& gate = *world().FindObjectOfType<tc::AmountEffector>();
  const engine::TextMesh& label = *gate.multiplierText;
  const float barBottom = static_cast<float>(kScreen.y) * 0.5f + tc::TopBar::kBottom * 0.5f;
  // Moves the gate so that its label shows at that height on the screen, centred.
  auto placeLabelAt = [&](float screenY) {
    const engine::Ray ray = camera().ScreenPointToRay({kScreen.x * 0.5f, screenY});
    const float labelHeight = label.transform().position().y - gate.transform().position().y;
    const glm::vec3 hit = ray.GetPoint((gate.transform().position().y + labelHeight - ray.origin.y) / ray.direction.y);
    gate.transform().SetPosition(hit - glm::vec3(0.0f, labelHeight, 0.0f));
    scene.Step(1);
  };
  // The label's pixels: those it changes in the frame, over whatever the screens and the gate
  // draw there.
  auto labelPixels = [&](const char* name) {
    Draw(name);
    const engine::Texture withLabel = frame;
    const std::string text = label.text;
    gate.multiplierText->text.clear();
    Draw("label_none");
    gate.multiplierText->text = text;
    return Changed(frame, withLabel);
  };
  placeLabelAt(barBottom + 50.0f);
  EXPECT_EQ(labelPixels("label_under_bar"), 0);
  placeLabelAt(barBottom - 200.0f);
  const int below = labelPixels("label_below_bar");
  EXPECT_GT(below, 150);
  // Under the game-over screen's dim, below its panel, the label shows at half its brightness:
  // its white is dimmed like the ground around it.
  tc::UIManager::instance->SetGameover();
  placeLabelAt(160.0f);
  scene.Step(20);
  Draw("label_under_dim");
  const engine::Texture dimmed = frame;
  gate.multiplierText->text.clear();
  Draw("label_none");
  int shown = 0, brightest = 0;
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
    int d = 0, top = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      d = std::max(d, std::abs(frame.rgba[i + k] - dimmed.rgba[i + k]));
      top = std::max<int>(top, dimmed.rgba[i + k]);
    }
    if (d <= 40) continue;
    ++shown;
    brightest = std::max(brightest, top);
  }
  EXPECT_GT(shown, 100);
  EXPECT_LT(brightest, 150);
}

TEST_F(FeedbackFrames, TheBadgeShowsTheCrowdsCountAboveTheCrowdAndPulsesWhenItChanges) {
  scene.AddSoldiers(11);
  scene.Step(3);
  tc::SoldiersParent& crowd = *world().FindObjectOfType<tc::SoldiersParent>();
  tc::CrowdBadge& badge = *world().FindObjectOfType<tc::CrowdBadge>();
  const engine::Text& number = *badge.countText;
  const int before = tc::CrowdBadge::CountOf(crowd);
  ASSERT_GE(before, 12);
  EXPECT_EQ(number.text, std::to_string(before));

  crowd.DoubleSold();
  scene.Step(4);  // into the pulse
  const int after = tc::CrowdBadge::CountOf(crowd);
  EXPECT_EQ(after, 2 * before);
  EXPECT_EQ(number.text, std::to_string(after));
  EXPECT_GT(badge.transform().localScale().x, 1.05f);
  Draw("badge");

  // The pill is drawn above the crowd's centre, with dark figures on white.
  glm::vec3 centre(0.0f);
  for (const engine::Transform* soldier : crowd.transform().children()) centre += soldier->position();
  const glm::vec2 crowdOnScreen(camera().WorldToScreenPoint(centre / static_cast<float>(after)));
  const glm::vec2 pill = badge.gameObject().GetComponent<engine::RectTransform>()->ScreenCenter();
  EXPECT_NEAR(pill.x, crowdOnScreen.x, 15.0f);  // over the middle soldier, near the centroid
  EXPECT_GT(pill.y, crowdOnScreen.y + 10.0f);
  EXPECT_GT(Count(pill, {30.0f, 16.0f}, White), 200);
  EXPECT_GT(Count(pill, {30.0f, 16.0f}, [](glm::ivec3 c) { return c.x + c.y + c.z < 250; }), 40);

  scene.Step(30);
  EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.0f);
}

TEST_F(FeedbackFrames, TheWinRevealsStarsOneByOneAndCountsTheLevelsCoinsUnderConfettiOverTheDim) {
  tc::GameFlow::AddCoins(5430);  // what this level earned, on top of the balance it started with
  std::vector<std::pair<int, int>> stars;  // (frame, star)
  int wins = 0, frameNumber = 0;
  const auto starToken = tc::LevelEvents::onStarShown.Subscribe([&](int star) { stars.emplace_back(frameNumber, star); });
  const auto winToken = tc::LevelEvents::onWinShown.Subscribe([&] { ++wins; });
  tc::UIManager::instance->SetLevelComplete(3);
  EXPECT_EQ(wins, 1);
  tc::WinSequence& win = *world().FindObjectOfType<tc::WinSequence>();
  for (; frameNumber < 60; ++frameNumber) scene.Step(1);  // a second: the confetti spread over the screen

  // Over the dim, confetti shows in its own colours, not darkened by it; the panel's middle is
  // left to the confetti too, so only pieces away from the panel are read.
  Draw("win_confetti");
  const auto panel = world().Find("levelCompletePanel")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  int bright = 0, dimmed = 0;
  for (const engine::Image* piece : world().Find("levelCompleteConfetti")->GetComponentsInChildren<engine::Image>()) {
    const glm::vec2 at = piece->rectTransform()->ScreenCenter();
    if (at.y > panel[0].y - 20.0f && at.y < panel[1].y + 20.0f) continue;
    const glm::ivec3 shown = Pixel(at);
    if (shown.x < 0) continue;
    const glm::ivec3 own(glm::vec3(piece->color) * 255.0f);
    const glm::ivec3 d = glm::abs(shown - own);
    (std::max({d.x, d.y, d.z}) < 40 ? bright : dimmed) += 1;
  }
  EXPECT_GE(bright, 8);
  EXPECT_GT(bright, 3 * dimmed);

  // Still falling past two seconds.
  for (; frameNumber < 135; ++frameNumber) scene.Step(1);
  EXPECT_TRUE(world().FindObjectOfType<tc::ConfettiRain>()->isPlaying());
  for (; frameNumber < 180; ++frameNumber) scene.Step(1);
  ASSERT_EQ(stars.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[static_cast<size_t>(i)].second, i);
  // A quarter of a second apart, and all before the count begins.
  EXPECT_NEAR(stars[1].first - stars[0].first, 15, 1);
  EXPECT_NEAR(stars[2].first - stars[1].first, 15, 1);
  EXPECT_LT(stars[2].first, win.countAt() * 60.0f);
  // The level's coins on one line after the count, the balance below.
  EXPECT_EQ(win.earnedText->text, "+5,430");
  EXPECT_EQ(tc::UIManager::instance->levelCompleteCoinsText->text, tc::Utils::FormatAmountString(tc::GameFlow::COINS));
  tc::LevelEvents::onStarShown.Unsubscribe(starToken);
  tc::LevelEvents::onWinShown.Unsubscribe(winToken);
}

TEST_F(FeedbackFrames, TheCountStartsFromZeroAfterTheStars) {
  tc::GameFlow::AddCoins(800);
  tc::UIManager::instance->SetLevelComplete(3);
  tc::WinSequence& win = *world().FindObjectOfType<tc::WinSequence>();
  std::vector<int> shown;
  for (int i = 0; i < 150; ++i) {
    scene.Step(1);
    shown.push_back(win.shownEarned());
  }
  const auto countStart = static_cast<size_t>(win.countAt() * 60.0f);
  EXPECT_EQ(shown[countStart - 2], 0);
  EXPECT_GT(shown[countStart + 20], 0);
  EXPECT_LT(shown[countStart + 20], 800);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 800);
}

}  // namespace

namespace {

TEST_F(FeedbackFrames, AGatesChangesPopAsOneNumberWhileSoldiersKeepPassingAndFadeAway) {
  tc::AmountEffector& gate = *world().FindObjectOfType<tc::AmountEffector>();
  tc::GatePopups& popups = *world().FindObjectOfType<tc::GatePopups>();
  // Nearer the crowd, mid-screen (by the top bar the numbers stop rising), and up in the air
  // where no soldier touches it.
  gate.transform().SetPosition(gate.transform().position() + glm::vec3(0.0f, 1.5f, -7.0f));
  auto shown = [&] {
    std::vector<const engine::Text*> labels;
    for (const auto& label : popups.labels)
      if (label->transform().localScale().x > 0.0f && label->color.a > 0.0f) labels.push_back(label.get());
    return labels;
  };
  tc::AmountEffector::onActed.Raise(gate, 2);
  scene.Step(6);
  tc::AmountEffector::onActed.Raise(gate, 2);
  scene.Step(2);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->text, "+4");
  EXPECT_GT(shown()[0]->color.g, shown()[0]->color.r);
  // Rises from over the gate's label.
  const float startY = shown()[0]->transform().position().y;
  const float labelY = camera().WorldToScreenPoint(gate.multiplierText->transform().position()).y;
  EXPECT_GT(startY, labelY);
  EXPECT_LT(startY, labelY + 120.0f);

  tc::AmountEffector::onActed.Raise(gate, -1);
  scene.Step(10);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1]->text, "\u22121");
  EXPECT_GT(shown()[1]->color.r, shown()[1]->color.g);
  EXPECT_GT(shown()[0]->transform().position().y, startY + 10.0f);
  scene.Step(40);
  EXPECT_TRUE(shown().empty()) << "gone after 0.6 s";
}

TEST_F(FeedbackFrames, AStruckFigureFlashesWhiteForAMoment) {
  scene.AddSoldiers(1);
  scene.Step(1);
  tc::Soldier& soldier = *world().FindObjectOfType<tc::Soldier>();
  const engine::Material& look = *soldier.ragdollParent.get()->GetComponent<engine::MeshRenderer>()->material;
  const glm::vec4 own = look.color;
  soldier.TakeDamage();
  EXPECT_EQ(look.color, glm::vec4(1.0f));
  scene.Step(3);
  EXPECT_EQ(look.color, glm::vec4(1.0f)) << "still white at 0.05 s";
  scene.Step(3);
  EXPECT_EQ(look.color, own);
}

TEST_F(FeedbackFrames, DiggingThrowsDirtAtTheFingerOnlyWhileItDigs) {
  tc::DigTrail& trail = *world().FindObjectOfType<tc::DigTrail>();
  engine::Input& input = world().input();
  const glm::vec2 from(kScreen.x * 0.3f, kScreen.y * 0.55f), to(kScreen.x * 0.7f, kScreen.y * 0.6f);
  input.QueuePointerDown(from);
  scene.Step(1);
  for (int i = 1; i <= 20; ++i) {
    input.QueuePointerMove(glm::mix(from, to, static_cast<float>(i) / 20.0f));
    scene.Step(1);
  }
  const int bursts = trail.burstCount();
  EXPECT_GE(bursts, 5);
  // The latest burst plays where the finger is on the ground.
  const glm::vec2 finger = to;
  bool near = false;
  for (const engine::ParticleSystem* dirt : world().FindObjectsOfType<engine::ParticleSystem>())
    if (dirt->isPlaying() && glm::distance(glm::vec2(camera().WorldToScreenPoint(dirt->transform().position())), finger) < 40.0f)
      near = true;
  EXPECT_TRUE(near);
  input.QueuePointerUp(to);
  scene.Step(20);
  EXPECT_EQ(trail.burstCount(), bursts);
}

}  // namespace

namespace {

TEST_F(FeedbackFrames, CopiesLandWithASquashAndSpringBackToTheirShape) {
  tc::SoldiersParent& crowd = *world().FindObjectOfType<tc::SoldiersParent>();
  scene.Step(20);  // the first soldiers have landed long ago
  const int before = crowd.transform().childCount();
  auto modelOf = [&](int i) -> engine::Transform& {
    return crowd.transform().GetChild(i).gameObject().GetComponent<tc::Soldier>()->ragdollParent.get()->transform();
  };
  EXPECT_EQ(modelOf(0).localScale(), glm::vec3(1.0f));
  crowd.DoubleSold();
  scene.Step(1);
  const glm::vec3 landing = modelOf(before).localScale();
  EXPECT_GT(landing.x, 1.05f);
  EXPECT_LT(landing.y, 0.95f);
  EXPECT_EQ(modelOf(0).localScale(), glm::vec3(1.0f)) << "only the copies squash";
  scene.Step(8);
  EXPECT_EQ(modelOf(before).localScale(), glm::vec3(1.0f));
}

}  // namespace
