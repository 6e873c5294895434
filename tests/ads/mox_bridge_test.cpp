/*
 * Tests MOXBridge in both directions. Outbound, each method must become a native call with the
 * right name and arguments. Inbound, a native report is queued, delivered by the next frame and
 * routed by its name and type code to one of eight callback slots, which write to a shared
 * journal. Some routes also depend on what came before, through the completion mark and an earlier
 * reward request, so the order of reports within a test matters.
 */
#include "ads/mox_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "platform/native/recording_native_layer.h"

namespace tc {
namespace {

using engine::NativeArg;
using engine::NativeCall;
using testing::ElementsAre;
using testing::IsEmpty;

// A bridge on a recording native layer, with every slot writing "slot text" to a journal.
class Bridge : public testing::Test {
 protected:
  // The binding is made before the bridge because the bridge takes its native layer when it
  // starts; one created earlier would stay off the device.
  Bridge() : binding(world, layer) {
    MOXBridge::RegisterTemplate(world);
    bridge = world.Instantiate(MOXBridge::kTemplateName).GetComponent<MOXBridge>();
    const std::pair<const char*, MOXBridge::CallBackSlot*> slots[] = {
        {"complete", &bridge->RewardCompleteCallBack},
        {"fail", &bridge->RewardFailCallBack},
        {"ready", &bridge->IsRewardAdAvaliable},
        {"banner", &bridge->NativeBannerCloseCallBack},
        {"nativeInterstitial", &bridge->NativeInterstitialCloseCallBack},
        {"patch", &bridge->NativePatchCloseCallBack},
        {"interstitial", &bridge->InterstitialCloseCallBack},
        {"toast", &bridge->ShowToast},
    };
    // The name is copied into each handler, which lives on after the local slot table is gone.
    for (const auto& [name, slot] : slots)
      slot->Subscribe([this, name = std::string(name)](const std::string& text) { journal.push_back(name + " " + text); });
  }

  // Only queues the report; no slot is raised until Deliver steps a frame.
  void Report(std::string name, std::string type, std::string param) {
    layer->Report(world, {std::move(name), std::move(type), std::move(param), ""});
  }
  // One frame delivers everything queued so far. The exchange empties the journal, so each call
  // returns just the entries that are new since the last one.
  std::vector<std::string> Deliver() {
    world.Step(1.0f / 60.0f);
    return std::exchange(journal, {});
  }

  // Declared before the binding, which is constructed with it and has to be destroyed first.
  engine::World world;
  std::shared_ptr<engine::RecordingNativeLayer> layer = std::make_shared<engine::RecordingNativeLayer>();
  engine::NativeBinding binding;
  // Tests as false once the component is destroyed, which the survival tests rely on.
  engine::Ref<MOXBridge> bridge;
  std::vector<std::string> journal;
};

TEST_F(Bridge, NamesItsObjectSDKManagerAndSurvivesSceneLoads) {
  EXPECT_EQ(bridge->gameObject().name(), "SDKManager");
  EXPECT_TRUE(bridge->isLoad);
  world.RegisterScene(0, "Game", [](engine::World&) {});
  world.LoadScene(0);
  world.Step(0.1f);
  EXPECT_TRUE(bridge);
}

TEST_F(Bridge, ACopyThatStartsLoadedDestroysItself) {
  // The callback marks the copy as loaded before it starts, the state in which a bridge takes
  // itself for a duplicate.
  const engine::GameObject& copy = world.Instantiate(MOXBridge::kTemplateName, {}, [](engine::GameObject& root) {
    root.GetComponent<MOXBridge>()->isLoad = true;
  });
  // The reference is taken while the copy still exists; after the step, only this may be asked
  // whether the object is alive.
  const engine::ObjectRef ref = copy.ref();
  EXPECT_EQ(copy.name(), "SDKManager");
  world.Step(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(bridge);
}

struct OutboundCase {
  std::function<void(MOXBridge&)> operation;
  NativeCall call;
};

// The ad id, open id, 12 and 3 all differ, so arguments passed in the wrong order would show up as
// a mismatch.
TEST_F(Bridge, CallsEveryNativeMethodByNameWithItsArgumentsInOrder) {
  const std::string id = "945", open = "o1";
  const auto init = [&](const char* method) { return NativeCall{method, {id, open, 12, 3}}; };
  // The waterfall methods take no open id; the bridge fills its place with an empty text, so the
  // native side still gets four arguments.
  const auto falls = [&](const char* method) { return NativeCall{method, {id, std::string(), 12, 3}}; };
  const auto one = [](const char* method) { return NativeCall{method, {12}}; };
  const OutboundCase cases[] = {
      {[&](MOXBridge& b) { b.InitBanner(id, open, 12, 3); }, init("initBanner")},
      {[](MOXBridge& b) { b.ShowBanner(12); }, one("showBanner")},
      {[](MOXBridge& b) { b.CloseBanner(12); }, one("closeBanner")},
      {[&](MOXBridge& b) { b.InitInterstitialAd(id, open, 12, 3); }, init("initInterstitialAd")},
      {[](MOXBridge& b) { b.ShowInterstitialAd(12); }, one("showInterstitialAd")},
      {[&](MOXBridge& b) { b.InitRewardVideo(id, open, 12, 3); }, init("initRewardVideo")},
      {[](MOXBridge& b) { b.ShowRewardVideo(12); }, one("showRewardVideo")},
      {[&](MOXBridge& b) { b.InitNativeBanner(id, open, 12, 3); }, init("initNativeBanner")},
      {[](MOXBridge& b) { b.ShowNativeBanner(12); }, one("showNativeBanner")},
      {[](MOXBridge& b) { b.CloseNativeBanner(12); }, one("closeNativeBanner")},
      {[&](MOXBridge& b) { b.InitNativeInterstitialAd(id, open, 12, 3); }, init("initNativeInterstitialAd")},
      {[](MOXBridge& b) { b.ShowNativeInterstitialAd(12); }, one("showNativeInterstitialAd")},
      {[](MOXBridge& b) { b.CloseNativeInterstitialAd(12); }, one("closeNativeInterstitialAd")},
      {[&](MOXBridge& b) { b.InitNativePatch(id, open, 12, 3); }, init("initNativePatch")},
      {[](MOXBridge& b) { b.ShowNativePatch(12); }, one("showNativePatch")},
      {[](MOXBridge& b) { b.CloseNativePatch(12); }, one("closeNativePatch")},
      {[&](MOXBridge& b) { b.InitSpecAd(id, open, 12, 3); }, init("initSpecAd")},
      {[](MOXBridge& b) { b.ShowSpecAd(12); }, one("showSpecAd")},
      {[&](MOXBridge& b) { b.InitFullVideo(id, open, 12, 3); }, init("initFullVideo")},
      {[](MOXBridge& b) { b.ShowFullVideo(12); }, one("showFullVideo")},
      {[&](MOXBridge& b) { b.InitFallsBanner(id, 12, 3); }, falls("initWaterFallBannerAd")},
      {[](MOXBridge& b) { b.ShowFallsBanner(12); }, one("showWaterFallBannerAd")},
      {[](MOXBridge& b) { b.CloseFallsBanner(12); }, one("closeWaterFallBannerAd")},
      {[&](MOXBridge& b) { b.InitFallsInterstitial(id, 12, 3); }, falls("initWaterFallInterstitialAd")},
      {[](MOXBridge& b) { b.ShowFallsInterstitial(12); }, one("showWaterFallInterstitialAd")},
      {[&](MOXBridge& b) { b.InitFallsRewardVideo(id, 12, 3); }, falls("initWaterFallRewardAd")},
      {[](MOXBridge& b) { b.ShowFallsRewardVideo(12); }, one("showWaterFallRewardAd")},
      {[&](MOXBridge& b) { b.InitFallsFloatIconAd(id, 12, 3); }, falls("initWaterFallFloatIconAd")},
      {[](MOXBridge& b) { b.ShowFallsIcon(12); }, one("showWaterFallFloatIconAd")},
      {[](MOXBridge& b) { b.CloseFallsIcon(12); }, one("closeWaterFallFloatIconAd")},
      {[&](MOXBridge& b) { b.InitFallsPatch(id, 12, 3); }, falls("initWaterFallPatchAd")},
      {[](MOXBridge& b) { b.ShowFallsPatch(12); }, one("showWaterFallPatchAd")},
      {[](MOXBridge& b) { b.CloseFallsPatch(12); }, one("closeWaterFallPatchAd")},
      {[](MOXBridge& b) { b.OnQuitGame(); }, NativeCall{"onQuitGame", {}}},
      {[](MOXBridge& b) { b.MoreGame(); }, NativeCall{"jump", {3}}},
  };
  for (const OutboundCase& c : cases) {
    SCOPED_TRACE(c.call.method);
    // Emptied before each operation, so that ElementsAre proves that it made exactly one call.
    layer->Clear();
    c.operation(*bridge);
    EXPECT_THAT(layer->calls(), ElementsAre(c.call));
  }

  layer->Clear();
  // One request makes two native calls, with 0 and then 1 as the first argument and the handle 4
  // as the second. The adid is empty on the recording layer.
  EXPECT_EQ(bridge->getWaterFallSetting(4).adid, "");
  EXPECT_THAT(layer->calls(), ElementsAre(NativeCall{"getWaterFallSetting", {0, 4}},
                                          NativeCall{"getWaterFallSetting", {1, 4}}));
}

// The line appears although the test never touches isLog, and it lacks the "mox:::" prefix.
TEST_F(Bridge, ClosingAWaterfallBannerAlwaysWritesItsLine) {
  engine::LogCapture log;
  bridge->CloseFallsBanner(3);
  EXPECT_THAT(log.lines(), ElementsAre("关闭banner"));
}

TEST(BridgeOffDevice, EveryOutboundCallDoesNothing) {
  engine::World world;
  MOXBridge::RegisterTemplate(world);
  // The bridge starts off the device; a layer bound later is never taken.
  MOXBridge& bridge = *world.Instantiate(MOXBridge::kTemplateName).GetComponent<MOXBridge>();
  auto layer = std::make_shared<engine::RecordingNativeLayer>();
  engine::NativeBinding late(world, layer);
  bridge.ShowBanner(1);
  bridge.MoreGame();
  // Without a layer there is nobody to ask, and the caller still gets a setting, with both texts
  // empty.
  const MOXBridge::param setting = bridge.getWaterFallSetting(1);
  EXPECT_EQ(setting.adid, "");
  EXPECT_EQ(setting.openid, "");
  EXPECT_THAT(layer->calls(), IsEmpty());
}

// The completion "40" sets isComplete. The first close of "60" is swallowed and clears the mark,
// so the second close reaches the banner slot.
TEST_F(Bridge, ARewardedCompletionSwallowsTheNextNativeBannerCloseOnly) {
  Report("onAdComplete", "40", "5");
  Report("onAdClose", "60", "9");
  EXPECT_THAT(Deliver(), ElementsAre("complete 5"));
  EXPECT_FALSE(bridge->isComplete);
  Report("onAdClose", "60", "9");
  EXPECT_THAT(Deliver(), ElementsAre("banner 9"));

  // A failure report of "60" does not look at the completion mark.
  Report("onAdComplete", "140", "6");
  // A failed native banner raises the same slot as a closed one. It neither reads nor clears the
  // mark, which is therefore still set at the end.
  Report("onAdFailed", "60", "9");
  EXPECT_THAT(Deliver(), ElementsAre("complete 6", "banner 9"));
  EXPECT_TRUE(bridge->isComplete);
}

// ShowRewardVideo arms the failure message and a completion disarms it. A failure leaves it armed,
// so the two failures after one request both raise the toast and then the fail slot. The last
// failure follows a completion and stays silent.
TEST_F(Bridge, RewardFailuresToastOnlyAfterARewardRequestAndUntilACompletion) {
  world.device().systemLanguage = "ChineseSimplified";
  Report("onAdFailed", "40", "3");
  EXPECT_THAT(Deliver(), IsEmpty());

  // A waterfall reward request does not arm the message, not even for a failure of type "140".
  bridge->ShowFallsRewardVideo(3);
  Report("onAdFailed", "140", "3");
  EXPECT_THAT(Deliver(), IsEmpty());

  bridge->ShowRewardVideo(3);
  Report("onAdFailed", "140", "3");
  Report("onAdFailed", "40", "3");
  EXPECT_THAT(Deliver(), ElementsAre("toast 广告加载失败", "fail 3", "toast 广告加载失败", "fail 3"));

  // Changed between failures to show that the language is looked up for each toast and not kept
  // from the start.
  world.device().systemLanguage = "English";
  Report("onAdFailed", "40", "3");
  Report("onAdComplete", "40", "3");
  Report("onAdFailed", "40", "3");
  EXPECT_THAT(Deliver(), ElementsAre("toast Advertisement request failed", "fail 3", "complete 3"));
}

// One report and the journal entries it must cause; an empty list means that no slot is raised.
struct RoutingCase {
  const char* report;
  const char* type;
  std::vector<std::string> reached;
};

// Codes are compared as texts: " 40" and "040" would equal 40 as numbers, yet they match nothing.
// The same code can also differ by report, as "140" counts for a completion but not for ready.
// Closes of "60" and failures of "40" are left out of the table because their result depends on
// earlier reports.
TEST_F(Bridge, TypeCodesPickTheSlotAsExactTexts) {
  const RoutingCase cases[] = {
      {"onAdReady", "40", {"ready 7"}},
      {"onAdReady", "140", {}},
      {"onAdReady", " 40", {}},
      {"onAdComplete", "040", {}},
      {"onAdComplete", "30", {}},
      {"onAdClose", "80", {"patch 7"}},
      {"onAdClose", "61", {"nativeInterstitial 7"}},
      {"onAdClose", "120", {"nativeInterstitial 7"}},
      {"onAdClose", "30", {"interstitial 7"}},
      {"onAdClose", "40", {}},
      {"onAdFailed", "30", {"interstitial 7"}},
      {"onAdFailed", "61", {"nativeInterstitial 7"}},
      {"onAdFailed", "120", {"nativeInterstitial 7"}},
      {"onAdFailed", "80", {"patch 7"}},
      {"onAdFailed", "60", {"banner 7"}},
      {"onAdFailed", "99", {}},
      {"onAdShow", "30", {}},
      {"onAdClick", "40", {}},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + c.type);
    Report(c.report, c.type, "7");
    EXPECT_EQ(Deliver(), c.reached);
  }
}

TEST_F(Bridge, AMalformedReportHasNoEffectAndIsReportedWhenLoggingIsOn) {
  engine::LogCapture log;
  bridge->isLog = true;
  // Three ways to be unreadable: no JSON, JSON that is not an object, and a number where "type"
  // must be a text.
  for (const char* text : {"not json", "[1]", R"({"type": 40, "param": "5"})"}) {
    world.PostNativeMessage("SDKManager", "onAdComplete", text);
    EXPECT_THAT(Deliver(), IsEmpty());
  }
  // The third text has type 40, a completion code if it were a text. It must be refused before it
  // can set the mark.
  EXPECT_FALSE(bridge->isComplete);
  EXPECT_EQ(log.Count("mox:::native report \"onAdComplete\" ignored"), 3);
  EXPECT_TRUE(log.Contains(R"(member "type")"));

  // Missing members decode as empty.
  world.PostNativeMessage("SDKManager", "onAdClose", R"({"type": "30"})");
  EXPECT_THAT(Deliver(), ElementsAre("interstitial "));
}

// The handler removes itself during the raise, which must not upset the walk over the handlers.
// The first report reaches the fixture's handler and this one, the second just the fixture's.
TEST_F(Bridge, AHandlerMayLeaveItsSlotWhileTheSlotIsRaised) {
  // Declared ahead of the handler, which captures it by reference; Subscribe returns the value
  // only after the handler has been built.
  MOXBridge::CallBackSlot::Token token = 0;
  token = bridge->InterstitialCloseCallBack.Subscribe([&](const std::string&) {
    bridge->InterstitialCloseCallBack.Unsubscribe(token);
    journal.push_back("once");
  });
  Report("onAdClose", "30", "1");
  Report("onAdClose", "30", "2");
  EXPECT_THAT(Deliver(), ElementsAre("interstitial 1", "once", "interstitial 2"));
}

}  // namespace
}  // namespace tc
