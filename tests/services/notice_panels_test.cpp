#include "services/mox_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/png_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_router.h"
#include "services/mox_panel_config.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

// The service object of a channel on a portrait phone screen, over a game canvas whose one
// full-screen button records its taps.
class NoticePanels : public testing::Test {
 protected:
  void Start(Channel channel, engine::Resources resources = engine::Resources(), int width = 1080, int height = 1920) {
    // emplace destroys an earlier world first, so a test can call Start twice; the canvas, the
    // button and tools are then made anew.
    world.emplace(engine::World::Settings{.resources = std::move(resources)});
    world->device().screenWidth = width;
    world->device().screenHeight = height;
    engine::GameObject& canvas = world->CreateObject("game canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::TouchRouter>();
    engine::GameObject& play = world->CreateObject("play", &canvas);
    auto& area = play.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the button over the whole canvas, so
    // a tap that gets past a notice is counted wherever it lands.
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    area.SetSizeDelta({0, 0});
    play.AddComponent<engine::Image>();
    play.AddComponent<engine::Button>().onClick.Subscribe([this] { ++gameTaps; });
    MOXTools::RegisterTemplate(*world);
    tools = world->Instantiate(MOXTools::kTemplateName).GetComponent<MOXTools>();
    // The channel has to be set before a notice is requested, because the notice takes its look
    // from it.
    tools->channel = channel;
    world->Step(kFrame);
  }
  void Tap(glm::vec2 point) {
    // Press and release are queued at one point and handled within a single step, which makes a
    // complete click.
    world->input().QueuePointerDown(point);
    world->input().QueuePointerUp(point);
    world->Step(kFrame);
  }
  MOXPrivacyPolicy& ShowPrivacy() {
    // The request names both the object and the method as text. The notice is read from the
    // service object's field right after the message, so it must exist by the time SendMessage
    // returns.
    world->SendMessage(*world->Find("MOXTools"), "ShowPrivacyPolicy");
    return *tools->privacyPolicyObj->GetComponent<MOXPrivacyPolicy>();
  }
  MOXAgeAppropriate& ShowAge() {
    world->SendMessage(*world->Find("MOXTools"), "ShowAgeAppropriateTips");
    return *tools->AgeAppropriateTipsObj->GetComponent<MOXAgeAppropriate>();
  }
  // These turn a position, size and pivot back into distances from the anchors. With a centred
  // pivot, a position of (0, -60) and a size of (-112, -240) give a lower left of (56, 60) and an
  // upper right of (-56, -180), the margins expected for OPPO.
  static glm::vec2 OffsetMin(const engine::RectTransform& r) { return r.anchoredPosition() - r.sizeDelta() * r.pivot(); }
  static glm::vec2 OffsetMax(const engine::RectTransform& r) {
    return r.anchoredPosition() + r.sizeDelta() * (glm::vec2(1.0f) - r.pivot());
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  // Declared before the world, the capture is destroyed after it.
  engine::LogCapture log;
  std::optional<engine::World> world;
  engine::Ref<MOXTools> tools;
  int gameTaps = 0;
};

struct LookCase {
  Channel channel;
  const char* picture;
  glm::vec4 textColour;
  glm::vec2 marginsLowerLeft, marginsUpperRight;  // as offsets from the anchors
};

class ShippedLooks : public NoticePanels, public testing::WithParamInterface<LookCase> {};

TEST_P(ShippedLooks, DressBothNoticesInTheChannelsLook) {
  const LookCase& c = GetParam();
  Start(c.channel);
  const MOXPrivacyPolicy& privacy = ShowPrivacy();
  EXPECT_EQ(privacy.panel->sprite, c.picture);
  EXPECT_EQ(privacy.panel->rectTransform()->sizeDelta(), glm::vec2(880.0f, 1400.0f));
  EXPECT_EQ(privacy.close->sprite, "cross");
  EXPECT_EQ(privacy.close->rectTransform()->sizeDelta(), glm::vec2(96.0f, 96.0f));
  EXPECT_EQ(privacy.content->color, c.textColour);
  EXPECT_THAT(privacy.content->text, testing::HasSubstr("隐私政策"));
  EXPECT_EQ(OffsetMin(*privacy.maskView->rectTransform()), c.marginsLowerLeft);
  EXPECT_EQ(OffsetMax(*privacy.maskView->rectTransform()), c.marginsUpperRight);

  const MOXAgeAppropriate& age = ShowAge();
  EXPECT_EQ(age.panel->sprite, c.picture);
  EXPECT_THAT(age.content->text, testing::HasSubstr("适龄提示"));
  EXPECT_EQ(OffsetMin(*age.content->rectTransform()), c.marginsLowerLeft);
  EXPECT_EQ(OffsetMax(*age.content->rectTransform()), c.marginsUpperRight);
  EXPECT_FALSE(log.Contains("notice"));
}

constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// TOPON and P_233 both expect the default picture and margins, and they too must leave no log line
// containing "notice". A channel whose look is missing is tested separately, with its own log
// line.
INSTANTIATE_TEST_SUITE_P(
    Channels, ShippedLooks,
    testing::Values(LookCase{Channel::OPPO, "notice_OPPO", kBlack, {56, 60}, {-56, -180}},
                    LookCase{Channel::VIVO, "notice_VIVO", kWhite, {60, 70}, {-60, -190}},
                    LookCase{Channel::P_4399, "notice_P_4399", kBlack, {80, 90}, {-80, -200}},
                    LookCase{Channel::TOPON, "notice_default", kBlack, {60, 70}, {-60, -190}},
                    LookCase{Channel::P_233, "notice_default", kBlack, {60, 70}, {-60, -190}}),
    [](const auto& param) { return NameOf(param.param.channel); });

TEST_F(NoticePanels, CatchEveryTouchWhileShownAndCloseByTheirCloseButton) {
  Start(Channel::OPPO);
  // This first tap proves that the point reaches the game button; without it, the unchanged count
  // below would say nothing about the notice.
  Tap({540, 400});
  ASSERT_EQ(gameTaps, 1);
  MOXPrivacyPolicy& privacy = ShowPrivacy();
  world->Step(kFrame);
  Tap({540, 400});
  Tap({20, 20});
  EXPECT_EQ(gameTaps, 1);
  Tap(privacy.close->rectTransform()->ScreenCenter());
  EXPECT_FALSE(privacy.gameObject().activeSelf());
  EXPECT_EQ(log.Count("ccc"), 1);
  // A hidden notice must let touches through again: the same point takes the count from 1 to 2.
  Tap({540, 400});
  EXPECT_EQ(gameTaps, 2);
}

TEST_F(NoticePanels, ASecondRequestShowsTheSamePanelAgain) {
  Start(Channel::HUAWEI);
  MOXPrivacyPolicy& first = ShowPrivacy();
  // Closing hides the panel and does not destroy it, which is why the next request can give back
  // the same object.
  first.ClosePanel();
  MOXPrivacyPolicy& again = ShowPrivacy();
  EXPECT_EQ(&first, &again);
  EXPECT_TRUE(again.gameObject().activeSelf());
  EXPECT_EQ(world->FindObjectsOfType<MOXPrivacyPolicy>().size(), 1u);
  // It fills the service object and survives scene loads with it.
  EXPECT_EQ(again.transform().parent(), &tools->transform());
  EXPECT_EQ(again.gameObject().GetComponent<engine::RectTransform>()->rect().size,
            tools->gameObject().GetComponent<engine::RectTransform>()->rect().size);
}

// Looks written to a fresh assets folder, with backgrounds of chosen widths.
class AuthoredLooks : public NoticePanels {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  AuthoredLooks() : root(std::filesystem::temp_directory_path() / ("tc_notice_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root / "ui");
    std::filesystem::create_directories(root / "services/privacy");
    for (int width : {700, 900}) {
      // Four bytes a pixel, so the narrower picture needs 700 * 100 * 4 = 280000 bytes. The
      // scaling tests use its width of 700 and its height of 100 as divisors.
      engine::Texture picture{width, 100, std::vector<std::uint8_t>(static_cast<size_t>(width) * 100 * 4, 255), 0};
      engine::SavePng(picture, (root / "ui" / ("bg" + std::to_string(width) + ".png")).string());
    }
  }
  ~AuthoredLooks() override { std::filesystem::remove_all(root); }
  void Look(const std::string& file, const std::string& picture) {
    // For bg700 this writes {"content": "x", "panel": "bg700"}. The stream is a temporary, so the
    // file is complete before Start is called.
    std::ofstream(root / "services/privacy" / file) << R"({"content": "x", "panel": ")" << picture << R"("})";
  }
  std::filesystem::path root;
};

TEST_F(AuthoredLooks, ABackgroundNarrowerThanEightTenthsOfTheRootIsScaledUpAndAWiderOneIsNot) {
  Look("default.json", "bg700");
  Look("OPPO.json", "bg900");
  Start(Channel::NONE, engine::Resources(root), 1080, 2340);
  const float rootWidth = tools->gameObject().GetComponent<engine::RectTransform>()->rect().size.x;
  // The root leans towards the screen's height, so it is a little narrower than the screen; its
  // eight tenths lie between the two backgrounds.
  ASSERT_GT(0.8f * rootWidth, 700.0f);
  ASSERT_LT(0.8f * rootWidth, 900.0f);
  // The factor widens the picture from 700 to eight tenths of the root: a root 1000 wide would
  // give 800 / 700, about 1.14. The two checks above hold for a root wider than 875 and narrower
  // than 1125.
  const float k = 0.8f * rootWidth / 700.0f;
  EXPECT_EQ(ShowPrivacy().panel->transform().localScale(), glm::vec3(k, k, 1.0f));

  // The same screen size gives the same root width in the new world, so the 900-wide picture is
  // still above the limit and keeps a scale of 1.
  Start(Channel::OPPO, engine::Resources(root), 1080, 2340);
  EXPECT_EQ(ShowPrivacy().panel->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(AuthoredLooks, TheCloseButtonOfAScaledBackgroundStillTakesTouches) {
  Look("default.json", "bg700");
  Start(Channel::NONE, engine::Resources(root));
  MOXPrivacyPolicy& privacy = ShowPrivacy();
  // The tap below tests something just when the background really is scaled, so that is
  // established first.
  ASSERT_GT(privacy.panel->transform().localScale().x, 1.0f);
  world->Step(kFrame);
  Tap(privacy.close->rectTransform()->ScreenCenter());
  EXPECT_FALSE(privacy.gameObject().activeSelf());
}

TEST_F(AuthoredLooks, OnALandscapeScreenTheHeightIsCompared) {
  Look("default.json", "bg700");
  Start(Channel::NONE, engine::Resources(root), 2340, 1080);
  const float rootHeight = tools->gameObject().GetComponent<engine::RectTransform>()->rect().size.y;
  // Here the picture's height of 100 is brought to 0.85 of the root's height: a root 1000 high
  // would give 8.5. The width plays no part in the expected factor.
  const float k = 0.85f * rootHeight / 100.0f;
  EXPECT_EQ(ShowPrivacy().panel->transform().localScale(), glm::vec3(k, k, 1.0f));
}

TEST_F(AuthoredLooks, AMissingChannelLookFallsBackToTheDefaultWithOneLine) {
  Look("default.json", "bg900");
  // Just default.json was written, so XIAOMI has no look of its own and the fallback must be
  // logged once.
  Start(Channel::XIAOMI, engine::Resources(root));
  EXPECT_EQ(ShowPrivacy().panel->sprite, "bg900");
  EXPECT_EQ(log.Count("has no look for XIAOMI: the default is used"), 1);
}

// A margin far beyond any screen is refused where it is read, naming the member; the look's file
// is then not used at all.
TEST_F(AuthoredLooks, MarginsBeyondAnyScreenAreRefusedNamingTheMember) {
  const struct {
    const char* look;
    const char* said;
  } cases[] = {
      {R"({"top": 2147483648})", R"(member "top": must be from -100000 to 100000, found 2147483648)"},
      {R"({"left": -2147483648})", R"(member "left": must be from -100000 to 100000, found -2147483648)"},
      {R"({"bottom": 18446744073709551615})", R"(member "bottom": must be from -100000 to 100000, found 18446744073709551615)"},
      {R"({"right": 100001})", R"(member "right": must be from -100000 to 100000, found 100001)"},
  };
  const engine::Resources resources(root);
  for (const auto& c : cases) {
    std::ofstream(root / "services/privacy/bad.json") << c.look;
    log.Clear();
    EXPECT_FALSE(MOXPanelConfig::Load(resources, "services/privacy/bad.json")) << c.look;
    EXPECT_EQ(log.Count("services/privacy/bad.json: " + std::string(c.said)), 1) << c.look;
  }
  std::ofstream(root / "services/privacy/edge.json") << R"({"top": -100000, "bottom": 100000})";
  const std::optional<MOXPanelConfig> edge = MOXPanelConfig::Load(resources, "services/privacy/edge.json");
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->top, -100000);
  EXPECT_EQ(edge->bottom, 100000);
}

}  // namespace
}  // namespace tc
