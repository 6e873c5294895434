/*
 * Checks how a binding ties a native layer to one world for as long as the binding lives.
 * Meanwhile Current finds the layer for that world only, and the device's platform depends on
 * whether the layer is a present one. Calls go out through the layer, and reports come back
 * through the world, which hands them to its components at the next step.
 */
#include "platform/native/native_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/native/null_native_layer.h"
#include "platform/native/recording_native_layer.h"
#include "report_log.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(NativeBindingTest, APresentLayerCountsAsAndroidWhileBound) {
  World world;
  auto layer = std::make_shared<RecordingNativeLayer>();
  {
    // The inner block ends the binding while world and layer live on, so the checks after it see
    // what the binding undoes.
    NativeBinding binding(world, layer);
    EXPECT_EQ(world.device().platform, "Android");
    EXPECT_EQ(NativeBinding::Current(world), layer);
  }
  EXPECT_EQ(world.device().platform, "Desktop");
  EXPECT_EQ(NativeBinding::Current(world), nullptr);
}

// A null layer can be bound and called like any other: calls have no effect here and a question
// for text gets an empty answer.
TEST(NativeBindingTest, TheNullLayerLeavesTheDeviceOffAndroid) {
  World world;
  auto layer = std::make_shared<NullNativeLayer>();
  NativeBinding binding(world, layer);
  EXPECT_EQ(world.device().platform, "Desktop");
  layer->Call("showBanner", {3});
  EXPECT_EQ(layer->CallForText("getWaterFallSetting", {0, 1}), "");
}

TEST(NativeBindingTest, AnotherWorldSeesNoLayer) {
  World bound;
  auto layer = std::make_shared<RecordingNativeLayer>();
  NativeBinding binding(bound, layer);
  World other;
  EXPECT_EQ(NativeBinding::Current(other), nullptr);
  EXPECT_EQ(NativeBinding::Current(bound), layer);
}

TEST(NativeBindingTest, RecordsCallsInOrderAndDeliversInjectedReportsBetweenFrames) {
  World world;
  auto layer = std::make_shared<RecordingNativeLayer>();
  NativeBinding binding(world, layer);
  std::vector<NativeCall> observed;
  // The observer is told of the same calls that calls() keeps, in the same order and with equal
  // arguments.
  layer->SetCallObserver([&](const NativeCall& call) { observed.push_back(call); });
  std::vector<std::string> reports;
  world.CreateObject("SDKManager").AddComponent<nativetest::ReportLog>(reports);

  layer->Call("initBanner", {std::string("945"), std::string(""), 12, -1});
  layer->Call("onQuitGame", {});
  const std::vector<NativeCall> expected{{"initBanner", {std::string("945"), std::string(""), 12, -1}},
                                         {"onQuitGame", {}}};
  EXPECT_EQ(layer->calls(), expected);
  EXPECT_EQ(observed, expected);

  layer->Report(world, {"onAdComplete", "40", "12", ""});
  EXPECT_TRUE(reports.empty());  // queued, not delivered inside the call
  world.Step(1.0f / 60.0f);
  EXPECT_THAT(reports, ElementsAre("onAdComplete 40 12"));
}

TEST(NativeReportTest, ArgumentIsAJsonObjectOfThreeTexts) {
  const Json argument = Json::parse(NativeReport{"onAdClose", "60", "9", "done"}.ArgumentText());
  // The report's name is not part of the argument; it selects the message instead. Numbers travel
  // as texts, and comparing parsed objects leaves the order of the keys open.
  EXPECT_EQ(argument, (Json{{"type", "60"}, {"param", "9"}, {"msg", "done"}}));
}

}  // namespace
}  // namespace engine
