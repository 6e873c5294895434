#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_asset_loader.h"
#include "ads/mox_ad_manager.h"
#include "ads/mox_init.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/native/native_binding.h"
#include "platform/native/native_report.h"
#include "platform/native/recording_native_layer.h"
#include "platform/ui/text.h"
#include "services/mox_toast.h"

namespace tc::testing_support {

// A world in which the ad kit starts as in the game: placement assets written to a fresh assets
// folder, a native layer bound (recording by default), the start-up hook installed and an empty
// scene "Game" loaded by the first frame. Every log line is captured.
class AdKitWorld : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AdKitWorld() : assets(FreshFolder()) { MOXInit::isInit = false; }
  ~AdKitWorld() override {
    binding.reset();
    std::filesystem::remove_all(assets);
  }

  // Writes one placement asset (a JSON object's text) of the channel's folder; files load in the
  // order they are written.
  void Asset(Channel channel, const std::string& json) {
    const std::filesystem::path folder = assets / AdAssetLoader::ChannelFolder(channel);
    std::filesystem::create_directories(folder);
    const std::string number = std::to_string(++assetCount);
    std::ofstream(folder / (std::string(3 - std::min<size_t>(3, number.size()), '0') + number + ".json")) << json;
  }

  // Starts the kit with the settings on the given native layer and runs the first frame.
  void Start(MOXAdEditor settings, std::shared_ptr<engine::NativeLayer> native) {
    world.emplace(engine::World::Settings{.resources = engine::Resources(assets)});
    world->device().systemLanguage = systemLanguage;
    binding.emplace(*world, std::move(native));
    beforeInstall(*world);
    MOXInit::Install(*world, settings);
    world->RegisterScene(0, "Game", sceneBuilder);
    world->LoadScene(0);
    world->Step(kFrame);
  }
  // Starts the kit on a recording native layer.
  void Start(MOXAdEditor settings) { Start(settings, recorder); }

  MOXAdManager& manager() { return *world->FindObjectOfType<MOXAdManager>(); }

  // Steps frames of real time kFrame.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(kFrame);
  }
  // Steps frames until the real clock has advanced by the seconds.
  void RunSeconds(double seconds) {
    const double end = world->time().unscaledTime + seconds - 1e-6;
    while (world->time().unscaledTime < end) world->Step(kFrame);
  }

  // Queues a native report, delivered in the next frame.
  void Report(std::string name, std::string type, std::string param) {
    engine::NativeReport{std::move(name), std::move(type), std::move(param), ""}.PostTo(*world);
  }

  // The method names the native layer received since the last call, in order.
  std::vector<std::string> TakeMethods() {
    std::vector<std::string> methods;
    for (size_t i = seenCalls; i < recorder->calls().size(); ++i) methods.push_back(recorder->calls()[i].method);
    seenCalls = recorder->calls().size();
    return methods;
  }
  // The calls the native layer received since the last TakeMethods or TakeCalls.
  std::vector<engine::NativeCall> TakeCalls() {
    std::vector<engine::NativeCall> calls(recorder->calls().begin() + static_cast<long>(seenCalls),
                                          recorder->calls().end());
    seenCalls = recorder->calls().size();
    return calls;
  }

  // The text and font size of every toast on screen, in the order they were made.
  static std::vector<std::pair<std::string, int>> ToastTexts(engine::World& world) {
    std::vector<std::pair<std::string, int>> toasts;
    for (const MOXToast* toast : world.FindObjectsOfType<MOXToast>()) {
      const auto* label = toast->gameObject().GetComponentInChildren<engine::Text>();
      toasts.emplace_back(label->text, label->fontSize);
    }
    return toasts;
  }

  // Settings of a channel with logging on.
  static MOXAdEditor Settings(Channel channel) {
    MOXAdEditor settings;
    settings.channel = channel;
    settings.isLog = true;
    return settings;
  }

  std::filesystem::path assets;
  // Runs before the kit is installed (a test's own templates take the place of the kit's).
  std::function<void(engine::World&)> beforeInstall = [](engine::World&) {};
  // Builds the scene "Game" that the first frame loads; empty unless a test sets it.
  std::function<void(engine::World&)> sceneBuilder = [](engine::World&) {};
  std::string systemLanguage = "English";
  engine::LogCapture log;
  std::optional<engine::World> world;
  std::shared_ptr<engine::RecordingNativeLayer> recorder = std::make_shared<engine::RecordingNativeLayer>();
  std::optional<engine::NativeBinding> binding;

 private:
  static std::filesystem::path FreshFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    const auto folder = std::filesystem::temp_directory_path() / "tc_ads_tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }

  int assetCount = 0;
  size_t seenCalls = 0;
};

}  // namespace tc::testing_support
