// The JNI layer against the Java stand-in of the app's activity, in one host VM per test process.
#include "platform/native/jni_native_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/ad_kit_world.h"
#include "ads/mox_bridge.h"
#include "ads/mox_global.h"
#include "platform/native/host_jvm.h"
#include "report_log.h"

// The VM keeps what it allocates until the process ends; under LeakSanitizer that is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

namespace tc {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kStandIn = "trenchcrowd.StandInActivity";

// A stand-in activity answering by the script, and the layer bound to it.
struct StandIn {
  // The members are built in declaration order and each needs the one before: the VM makes the
  // activity, and the layer is bound to both. Each script line names a method, the report it is
  // answered with and that report's type code.
  explicit StandIn(const std::string& script)
      : jvm(engine::HostJvm::Get(TC_JAVA_CLASSES)),
        activity(jvm->NewObject(kStandIn, script)),
        layer(std::make_shared<engine::JniNativeLayer>(jvm->vm(), activity)) {}
  // The layer goes first, while the activity it was built on still exists. Calls() goes through
  // the layer too, so it has to be read before this.
  ~StandIn() {
    layer.reset();
    jvm->DeleteObject(activity);
  }
  // The calls the activity received, one a line.
  std::string Calls() { return layer->CallForText("recordedCalls", {}); }

  engine::HostJvm* jvm;
  void* activity;
  std::shared_ptr<engine::JniNativeLayer> layer;
};

class JniRewardedVideo : public testing_support::AdKitWorld {};

// Runs one rewarded video through the whole kit: the asset names the ad, init and show go out to
// Java, and the scripted answers come back as reports.
TEST_F(JniRewardedVideo, IsInitialisedShownCompletedAndClosedAndPaysOnce) {
  StandIn standIn(
      "initRewardVideo onAdReady 40\n"
      "showRewardVideo onAdShow 40\n"
      "showRewardVideo onAdComplete 40\n"
      "showRewardVideo onAdClose 40\n");
  ASSERT_TRUE(standIn.layer->present());
  Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "奖励-1", "param": 6,
                           "showKey": "video"})");
  Start(Settings(Channel::OPPO), standIn.layer);
  // Reports reach the world only when it steps, so without this frame the scripted onAdReady would
  // not have arrived and the ad would not count as available.
  Frames(1);
  ASSERT_TRUE(MOXGlobal::IsRewardAdAvaliable("video"));
  int paid = 0;
  MOXGlobal::StartAds().CallAds("video", [&] { ++paid; });
  Frames(5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(standIn.Calls(), "initRewardVideo(奖励-1, , 6, -1)\nshowRewardVideo(6)");
  // A text answer travels back too.
  const MOXBridge::param setting = world->FindObjectOfType<MOXBridge>()->getWaterFallSetting(5);
  EXPECT_EQ(setting.adid, "adid-5");
  EXPECT_EQ(setting.openid, "openid-5");
}

// The layer looks a Java method up by its name and by the signature its arguments imply. A wrong
// name or argument type in the bridge would therefore show up here as an "is missing" log line or
// as a call absent from the record.
TEST(JniBridge, EveryOutboundMethodReachesTheActivityWithTheSignatureItImplies) {
  engine::LogCapture log;
  StandIn standIn("");
  engine::World world;
  // The bridge is handed no layer itself; the binding ties the layer to the world the bridge lives
  // in, so it has to exist during the calls.
  const engine::NativeBinding binding(world, standIn.layer);
  MOXBridge::RegisterTemplate(world);
  MOXBridge& b = *world.Instantiate(MOXBridge::kTemplateName).GetComponent<MOXBridge>();
  b.InitBanner("a", "o", 1, 2);
  b.ShowBanner(1);
  b.CloseBanner(1);
  b.InitInterstitialAd("a", "o", 1, 2);
  b.ShowInterstitialAd(1);
  b.InitRewardVideo("a", "o", 1, 2);
  b.ShowRewardVideo(1);
  b.InitNativeBanner("a", "o", 1, 2);
  b.ShowNativeBanner(1);
  b.CloseNativeBanner(1);
  b.InitNativeInterstitialAd("a", "o", 1, 2);
  b.ShowNativeInterstitialAd(1);
  b.CloseNativeInterstitialAd(1);
  b.InitNativePatch("a", "o", 1, 2);
  b.ShowNativePatch(1);
  b.CloseNativePatch(1);
  b.InitSpecAd("a", "o", 1, 2);
  b.ShowSpecAd(1);
  b.InitFullVideo("a", "o", 1, 2);
  b.ShowFullVideo(1);
  b.InitFallsBanner("a", 1, 2);
  b.ShowFallsBanner(1);
  b.CloseFallsBanner(1);
  b.InitFallsInterstitial("a", 1, 2);
  b.ShowFallsInterstitial(1);
  b.InitFallsRewardVideo("a", 1, 2);
  b.ShowFallsRewardVideo(1);
  b.InitFallsFloatIconAd("a", 1, 2);
  b.ShowFallsIcon(1);
  b.CloseFallsIcon(1);
  b.InitFallsPatch("a", 1, 2);
  b.ShowFallsPatch(1);
  b.CloseFallsPatch(1);
  b.OnQuitGame();
  b.MoreGame();
  EXPECT_EQ(b.getWaterFallSetting(2).openid, "openid-2");
  // The record has no line break at its end, so 37 calls hold 36 breaks, hence the + 1 below. The
  // recordedCalls query does not list itself.
  const std::string calls = standIn.Calls();
  // 35 methods, getWaterFallSetting twice; only initSpecAd's own exception is logged.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n') + 1, 37) << calls;
  EXPECT_FALSE(log.Contains("is missing"));
  // Bridge and activity use different names: InitFallsBanner("a", 1, 2) arrives as
  // initWaterFallBannerAd with an empty second text, and MoreGame() arrives as jump(3).
  EXPECT_THAT(calls, HasSubstr("initWaterFallBannerAd(a, , 1, 2)\nshowWaterFallBannerAd(1)"));
  EXPECT_THAT(calls, HasSubstr("onQuitGame()\njump(3)\ngetWaterFallSetting(0, 2)\ngetWaterFallSetting(1, 2)"));
}

class JniLayer : public testing::Test {
 protected:
  // The log component writes into the fixture's own vector, so a test sees a report there as soon
  // as it is delivered.
  JniLayer() { world.CreateObject("SDKManager").AddComponent<nativetest::ReportLog>(reports); }

  engine::World world;
  std::vector<std::string> reports;
  engine::LogCapture log;
};

TEST_F(JniLayer, AMethodTheActivityLacksOrAJavaExceptionIsLoggedAndTheGameGoesOn) {
  StandIn standIn("");
  standIn.layer->Call("noSuchMethod", {std::int32_t{1}, std::string("x")});
  standIn.layer->Call("noSuchMethod", {std::int32_t{1}, std::string("x")});
  // Two identical calls leave one log line. The signature follows from the arguments: the int
  // gives I, the string gives Ljava/lang/String; and Call, which wants no answer, gives V.
  EXPECT_EQ(log.Count("native method noSuchMethod(ILjava/lang/String;)V is missing on the activity"), 1);
  standIn.layer->Call("initSpecAd", {std::string("a"), std::string("b"), std::int32_t{1}, std::int32_t{2}});
  EXPECT_TRUE(log.Contains("native method initSpecAd failed: java.lang.IllegalStateException: spec ads are not offered"));
  // A text where the activity takes an int is another method, missing too.
  standIn.layer->Call("showBanner", {std::string("1")});
  standIn.layer->Call("showBanner", {std::int32_t{7}});
  // The call that threw is on record, while those with no matching method never reached the
  // activity. showBanner(7) also shows that the exception was cleared, as JNI allows hardly any
  // call while one is pending.
  EXPECT_EQ(standIn.Calls(), "initSpecAd(a, b, 1, 2)\nshowBanner(7)");
}

TEST_F(JniLayer, AGameThreadThatTheVmDoesNotKnowIsAttachedForItsCalls) {
  engine::HostJvm* jvm = engine::HostJvm::Get(TC_JAVA_CLASSES);
  void* activity = jvm->NewObject(kStandIn, "");
  std::string calls;
  // The layer is made, used and destroyed on this thread, while the activity came from the test's
  // thread. A JNI local reference would not be valid across the two. The join below makes it safe
  // to read the result and delete the activity.
  std::thread game([&] {
    engine::JniNativeLayer layer(jvm->vm(), activity);
    layer.Call("showBanner", {std::int32_t{5}});
    calls = layer.CallForText("recordedCalls", {});
  });
  game.join();
  jvm->DeleteObject(activity);
  EXPECT_EQ(calls, "showBanner(5)");
}

TEST_F(JniLayer, TextsKeepEveryCharacterBothWays) {
  StandIn standIn("");
  // The emoji lies above U+FFFF: Java holds it as two UTF-16 units, and JNI's modified UTF-8
  // encodes it differently from standard UTF-8. Passing the bytes through unchanged would garble
  // it.
  standIn.layer->Call("initBanner", {std::string("横幅 🎯 ad"), std::string("é"), std::int32_t{-3}, std::int32_t{0}});
  EXPECT_EQ(standIn.Calls(), "initBanner(横幅 🎯 ad, é, -3, 0)");
}

TEST_F(JniLayer, ReportsSentFromAJavaThreadArriveInOrderAtTheNextFrame) {
  StandIn standIn("");
  const engine::NativeBinding binding(world, standIn.layer);
  standIn.layer->Call("sendReportsFromThread", {std::int32_t{200}});
  // Nothing may be delivered on the Java thread or inside the call. All 200 reports have to be
  // queued by the time the call returns, since the single step below must hand over the whole lot.
  EXPECT_TRUE(reports.empty());
  world.Step(1.0f / 60.0f);
  ASSERT_EQ(reports.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(reports[static_cast<size_t>(i)], "onAdReady 40 " + std::to_string(i));
}

TEST_F(JniLayer, ALaterLayerRegistersTheReportsAgainAndReceivesThem) {
  StandIn first("");
  // The first layer is gone before the second is made. The reset in StandIn's destructor later
  // finds an empty pointer and does nothing.
  first.layer.reset();
  StandIn second("");
  const engine::NativeBinding binding(world, second.layer);
  // The reports class now speaks to the second layer only.
  second.layer->Call("sendReportsFromThread", {std::int32_t{1}});
  world.Step(1.0f / 60.0f);
  EXPECT_THAT(reports, ElementsAre("onAdReady 40 0"));
}

}  // namespace
}  // namespace tc
