/*
 * Checks which privacy and age-tip buttons the menu gets for a build's store channel, that tapping
 * them opens the matching notice, and that the accompanying advertisement starts with the menu
 * when its key is configured. The fixture's constructor copies the shipped service files and
 * pictures into the test's asset folder, so they are in place before a test calls Start. Each test
 * then picks a channel through Settings, runs a frame or two and looks objects up by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens_scene.h"
#include "services/mox_panel.h"
#include "services/mox_tools.h"

namespace tc {
namespace {

// The screens with the shipped notice looks and pictures.
class MenuPublisherButtons : public testing_support::ScreensScene {
 protected:
  MenuPublisherButtons() {
    const std::filesystem::path shipped = engine::Resources::DefaultRoot();
    std::filesystem::copy(shipped / "services", assets / "services", std::filesystem::copy_options::recursive);
    // copy_file does not create missing folders, so ui has to exist before the pictures go in.
    std::filesystem::create_directories(assets / "ui");
    for (const char* picture : {"notice_OPPO.png", "notice_default.png", "cross.png"})
      std::filesystem::copy_file(shipped / "ui" / picture, assets / "ui" / picture);
  }
  // Dereferences the lookup at once, so call it after Start, when the scene holds a MOXTools.
  MOXTools& tools() { return *world->FindObjectOfType<MOXTools>(); }
};

TEST_F(MenuPublisherButtons, TheBuildsStoreGetsItsNoticeButtonsAndTheyOpenTheNotices) {
  Start(Settings(Channel::OPPO));
  Frames(1);
  // The two lookups rule out other stores' buttons; a missing OPPO button shows up in Tap, which
  // asserts that the control exists.
  EXPECT_EQ(world->Find("privacyPolicyVIVO"), nullptr);
  EXPECT_EQ(world->Find("ageTipsHUAWEI"), nullptr);
  Tap("privacyPolicyOPPO");
  ASSERT_TRUE(tools().privacyPolicyObj);
  const MOXPanel& privacy = *tools().privacyPolicyObj->GetComponent<MOXPrivacyPolicy>();
  EXPECT_EQ(privacy.panel->sprite, "notice_OPPO");
  TapAt(privacy.close->rectTransform()->ScreenCenter());
  EXPECT_FALSE(tools().privacyPolicyObj->activeSelf());
  Tap("ageTipsOPPO");
  ASSERT_TRUE(tools().AgeAppropriateTipsObj);
  EXPECT_TRUE(tools().AgeAppropriateTipsObj->activeSelf());
}

TEST_F(MenuPublisherButtons, ABuildForAStoreWithoutNoticesShowsNoNoticeButton) {
  Start(Settings(Channel::TOPON));
  Frames(1);
  for (const char* channel : {"HUAWEI", "XIAOMI", "VIVO", "OPPO", "P_4399"}) {
    EXPECT_EQ(world->Find(std::string("privacyPolicy") + channel), nullptr) << channel;
    EXPECT_EQ(world->Find(std::string("ageTips") + channel), nullptr) << channel;
  }
}

TEST_F(MenuPublisherButtons, TheAccompanyingAdvertisementComesWithTheMenuWhereItsKeyIsDefined) {
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initNativeBanner", "adId": "9", "param": 4, "showKey": "acc"})");
  Start(Settings(Channel::OPPO));
  Frames(2);
  const std::vector<engine::NativeCall> calls = TakeCalls();
  // An exact count of one, so a second request within the two frames would fail; the argument 4 is
  // the param configured above.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), engine::NativeCall{"showNativeBanner", {4}}), 1);
}

}  // namespace
}  // namespace tc
