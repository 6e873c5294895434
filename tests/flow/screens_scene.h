#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_kit_world.h"
#include "crowd/soldiers_parent.h"
#include "flow/core/play_trace.h"
#include "flow/level.h"
#include "flow/level_manager.h"
#include "flow/ui_manager.h"
#include "game/templates/control_names.h"
#include "game/templates/screens_template.h"
#include "platform/native/simulated_native_layer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/control_center.h"
#include "platform/ui/text.h"
#include "terrain/mesh_grid_template.h"
#include "terrain/terrain_generator.h"

namespace tc::testing_support {

// The game scene's screens with the ad kit, a one-level spawner and a crowd of plain soldiers, on a
// fresh store set before the scene loads. Taps go through the scene's real touch routing; the play trace records every
// screen change and advertisement request.
class ScreensScene : public AdKitWorld {
 protected:
  ScreensScene() {
    UIManager::ResetStatics();
    PlayTrace::SetSink([this](std::string_view event, const engine::Json& fields) {
      if (event == "ad")
        trace.push_back((fields.contains("callback") ? "paid " : "ad ") + fields.at("key").get<std::string>());
      if (event == "screen") trace.push_back("screen " + fields.at("state").get<std::string>());
      if (event == "banner" && fields.at("show").get<bool>()) trace.push_back("banner " + fields.at("key").get<std::string>());
    });
    beforeInstall = [this](engine::World& w) {
      for (const auto& [key, value] : storedInts) w.prefs().SetInt(key, value);
      for (const auto& [key, value] : storedFloats) w.prefs().SetFloat(key, value);
      w.RegisterTemplate(kScreensTemplate, BuildScreensTemplate);
      w.RegisterTemplate("MeshGrid", BuildMeshGridTemplate);
      w.RegisterTemplate("Soldier", [](engine::GameObject&) {});
      // A level without ground: the screens need a level to play, not its terrain.
      w.RegisterTemplate("Level0", [](engine::GameObject& root) {
        auto data = std::make_shared<TerrainGeneratorData>();
        data->terrainSettings = TerrainSettings(0, 0, 5, 1.0f);
        root.AddComponent<Level>().levelData = data;
      });
    };
    sceneBuilder = [this](engine::World& w) {
      ++sceneLoads;
      engine::Assembly assembly(w);
      auto& generator = w.CreateObject("Terrain").AddComponent<TerrainGenerator>();
      generator.meshGridTemplate = "MeshGrid";
      auto& spawner = w.CreateObject("Level Manager").AddComponent<LevelManager>();
      spawner.terrainGenerator = &generator;
      spawner.levelsTemplates = {"Level0"};
      engine::GameObject& crowd = w.CreateObject("Soldiers Parent");
      crowd.AddComponent<SoldiersParent>();
      for (int i = 0; i < kSoldiers; ++i) w.Instantiate("Soldier", {.parent = &crowd});
      w.Instantiate(kScreensTemplate);
    };
  }
  ~ScreensScene() override {
    PlayTrace::SetSink({});
    UIManager::ResetStatics();
  }

  // The game without ad platform: every advertisement pays at once.
  void StartWithoutAds() { Start(Settings(Channel::NONE)); }
  // The game on the simulated native layer, whose rewarded video "video" loads in 1 s and plays
  // for 3 s.
  void StartOnSimulatedLayer() {
    Asset(Channel::OPPO, R"({"type": "OPPOData", "adType": "initRewardVideo", "adId": "r", "showKey": "video"})");
    engine::SimulatedAdSettings timings;
    timings.loadSeconds = 1.0f;
    timings.videoSeconds = 3.0f;
    simulated = std::make_shared<engine::SimulatedNativeLayer>(timings);
    Start(Settings(Channel::OPPO), simulated);
  }

  // A press and a release at the centre of the named control, in one frame.
  void Tap(std::string_view control) {
    const std::optional<glm::vec2> point = engine::ControlScreenCenter(*world, control);
    ASSERT_TRUE(point) << "no control named " << control;
    TapAt(*point);
  }
  void TapAt(glm::vec2 point) {
    world->input().QueuePointerDown(point);
    world->input().QueuePointerUp(point);
    Frames(1);
  }

  UIManager& ui() { return *UIManager::instance; }
  engine::GameObject& Object(std::string_view name) {
    engine::GameObject* object = world->Find(name);
    if (!object) throw std::runtime_error("no active object named " + std::string(name));
    return *object;
  }
  std::string LabelOf(std::string_view name) { return Object(name).GetComponent<engine::Text>()->text; }
  static bool Shown(const engine::CanvasGroup& group) {
    return group.alpha == 1.0f && group.interactable && group.blocksRaycasts;
  }
  int Stored(const std::string& key) { return world->prefs().GetInt(key, 0); }

  // The soldiers the crowd starts with.
  static constexpr int kSoldiers = 3;
  // Values in the store before the scene first loads.
  std::map<std::string, int> storedInts;
  std::map<std::string, float> storedFloats;
  std::shared_ptr<engine::SimulatedNativeLayer> simulated;
  // What the play trace reported since the last Take: "ad KEY" for a request, "paid KEY" when its
  // callback ran, "banner KEY" for a banner switched on, "screen STATE" for a screen change.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  std::vector<std::string> trace;
  int sceneLoads = 0;
};

}  // namespace tc::testing_support
