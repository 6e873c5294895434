#include "game/headless/headless_game.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "ads/enum_names.h"
#include "ads/mox_init.h"
#include "crowd/enemy.h"
#include "crowd/soldiers_parent.h"
#include "crowd/tower.h"
#include "flow/box_manager.h"
#include "flow/level.h"
#include "flow/play_trace.h"
#include "flow/stored_keys.h"
#include "flow/stored_prefs_manager.h"
#include "flow/ui_manager.h"
#include "game/game_audio.h"
#include "game/game_scene.h"
#include "game/headless/finger.h"
#include "game/headless/script_event.h"
#include "game/level_file.h"
#include "game/level_templates.h"
#include "game/templates/control_names.h"
#include "game/templates/game_layers.h"
#include "platform/core/headless_runner.h"
#include "platform/native/native_binding.h"
#include "platform/native/simulated_native_layer.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/control_center.h"

namespace tc {
namespace {

// A finger's speed over the ground while it digs, in world units per second: a brisk but
// ordinary swipe.
constexpr float kFingerSpeed = 12.0f;

// Seconds rounded to the millisecond, so that printed times read the same on every machine.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<engine::Preferences> MakeStore(const HeadlessOptions& options) {
  if (options.prefsFile.empty()) return std::make_shared<engine::Preferences>();
  return std::make_shared<engine::Preferences>(options.prefsFile);
}

// One headless play of the game scene.
class HeadlessGame {
 public:
  HeadlessGame(const HeadlessOptions& options, const std::vector<LevelDefinition>& levels,
               std::vector<ScriptEvent> script, const MOXAdEditor& adSettings, std::ostream& out)
      : options_(options),
        levels_(levels),
        script_(std::move(script)),
        out_(out),
        world_(engine::World::Settings{.seed = options.seed,
                                       .device = engine::Device::FromEnvironment(),
                                       .preferences = MakeStore(options)}),
        audio_(world_, options.sound),
        runner_(world_, options.frameTime),
        finger_(kFingerSpeed) {
    // Each play is a fresh run of the game, even when one process plays several (tests).
    UIManager::ResetStatics();
    MOXInit::isInit = false;
    world_.SetPhysics(&physics_);
    ApplyGameLayerCollisions(physics_);
    if (options.ads == "sim") binding_.emplace(world_, std::make_shared<engine::SimulatedNativeLayer>());
    MOXInit::Install(world_, adSettings);
    if (options.level) world_.prefs().SetInt(StoredPrefsManager::LEVELKEY, *options.level);
    RegisterGameTemplates(world_);
    RegisterGameScene(world_, RegisterLevelTemplates(world_, levels));
    if (options.trace) StartTrace();
  }

  ~HeadlessGame() {
    PlayTrace::SetSink({});
    Level::onLevelComplete.Unsubscribe(levelCompleteToken_);
    UIManager::setLevelCompleteDelegate.Unsubscribe(towerToken_);
  }

  void Run() {
    runner_.Start(kGameSceneName);
    const double end = options_.seconds;
    const auto started = std::chrono::steady_clock::now();
    while (world_.time().unscaledTime + 1e-9 < end) {
      const long frame = world_.time().frameCount + 1;
      FeedScript(frame);
      if (options_.solution) DriveSolution(frame);
      finger_.Feed(world_, options_.frameTime);
      runner_.Step();
      Observe();
      // A sound device plays in real time, so the frames keep its pace: a sound started in a
      // frame is heard at that frame's time.
      if (audio_.audible())
        std::this_thread::sleep_until(started + std::chrono::duration<double>(world_.time().unscaledTime));
    }
  }

  engine::OrderedJson Outcome() const {
    const engine::Preferences& prefs = world_.prefs();
    const SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>();
    const Tower* tower = world_.FindObjectOfType<Tower>();
    const BoxManager* box = world_.FindObjectOfType<BoxManager>();
    engine::OrderedJson outcome = {
        {"state", GameStateName(UIManager::gameState)},
        {"storedLevel", prefs.GetInt(StoredPrefsManager::LEVELKEY)},
        {"coins", UIManager::COINS},
        {"soldiers", crowd ? crowd->transform().childCount() : 0},
        {"soldiersMax", soldiersMax_},
        {"enemiesLeft", static_cast<int>(world_.FindObjectsOfType<Enemy>().size())},
        {"cylindersLit", tower ? tower->currentCylinderIndex : 0},
        {"seconds", Millis(world_.time().time)},
        {"frames", world_.time().frameCount},
        {"tutorialStep", prefs.GetInt(StoredKeys::kStep)},
        {"attLevel", prefs.GetInt(StoredKeys::kAttLevel)},
        {"heaLevel", prefs.GetInt(StoredKeys::kHeaLevel)},
        {"popLevel", prefs.GetInt(StoredKeys::kPopLevel)},
        {"rewardBoxSeconds",
         Millis(box ? box->downTime : prefs.GetFloat(StoredKeys::kDTime, StoredKeys::kDTimeDefault))},
    };
    return outcome;
  }

  std::string PrefsDump() const { return world_.prefs().ToJson(); }

 private:
  void StartTrace() {
    PlayTrace::SetSink([this](std::string_view event, const engine::Json& fields) { Trace(event, fields); });
    levelCompleteToken_ = Level::onLevelComplete.Subscribe([this] { Trace("levelComplete", engine::Json::object()); });
    towerToken_ = UIManager::setLevelCompleteDelegate.Subscribe(
        [this](int stars) { Trace("towerComplete", {{"stars", stars}}); });
  }

  void Trace(std::string_view event, const engine::Json& fields) {
    engine::OrderedJson line = {{"frame", world_.time().frameCount}, {"event", event}};
    for (const auto& [key, value] : fields.items()) line[key] = value;
    out_ << engine::JsonText(line) << '\n';
  }

  void FeedScript(long frame) {
    for (const ScriptEvent& e : script_) {
      if (e.frame != frame) continue;
      engine::Input& input = world_.input();
      switch (e.kind) {
        case ScriptEvent::Kind::Down: input.QueuePointerDown(e.screen); break;
        case ScriptEvent::Kind::Move: input.QueuePointerMove(e.screen); break;
        case ScriptEvent::Kind::Up: input.QueuePointerUp(input.pointerPosition()); break;
        case ScriptEvent::Kind::Key: input.QueueKeyDown(engine::KeyFromName(e.key)); break;
        case ScriptEvent::Kind::Dig: finger_.Drag(e.stroke); break;
        case ScriptEvent::Kind::Lose: LoseEverySoldier(); break;
        case ScriptEvent::Kind::Tap: Tap(e.control); break;
      }
    }
  }

  // A press and release at the control's centre, through the real touch routing.
  void Tap(const std::string& control) {
    const std::optional<glm::vec2> centre = engine::ControlScreenCenter(world_, control);
    if (!centre) {
      Trace("tapMissed", {{"control", control}});
      return;
    }
    world_.input().QueuePointerDown(*centre);
    world_.input().QueuePointerUp(*centre);
  }

  void LoseEverySoldier() {
    SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>();
    if (!crowd) return;
    for (engine::Transform* soldier : crowd->transform().children()) world_.Destroy(soldier->gameObject());
  }

  // Taps play once the menu is up, then digs the level's strokes as soon as the game is on.
  void DriveSolution(long frame) {
    if (solutionQueued_) return;
    if (UIManager::gameState == GameState::MENU && frame >= 2 && frame > lastPlayTap_ + 1) {
      Tap(ControlNames::kPlay);
      lastPlayTap_ = frame;
      return;
    }
    if (UIManager::gameState != GameState::GAME) return;
    const int stored = world_.prefs().GetInt(StoredPrefsManager::LEVELKEY);
    const LevelDefinition& level = levels_[static_cast<size_t>(stored) % levels_.size()];
    for (const SolutionStroke& stroke : level.solution) finger_.Drag(stroke);
    solutionQueued_ = true;
  }

  void Observe() {
    if (const SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>())
      soldiersMax_ = std::max(soldiersMax_, crowd->transform().childCount());
    if (options_.trace && UIManager::gameState != lastState_) {
      lastState_ = UIManager::gameState;
      Trace("state", {{"state", GameStateName(lastState_)}});
    }
  }

  const HeadlessOptions& options_;
  const std::vector<LevelDefinition>& levels_;
  std::vector<ScriptEvent> script_;
  std::ostream& out_;
  engine::PhysicsWorld physics_;  // outlives the world, whose colliders it holds
  engine::World world_;
  GameAudio audio_;  // ends before the world, whose sources then let the device close
  std::optional<engine::NativeBinding> binding_;
  engine::HeadlessRunner runner_;
  Finger finger_;
  int soldiersMax_ = 0;
  GameState lastState_ = GameState::MENU;
  bool solutionQueued_ = false;
  long lastPlayTap_ = -10;
  engine::StaticEvent<>::Token levelCompleteToken_ = 0;
  engine::StaticEvent<int>::Token towerToken_ = 0;
};

}  // namespace

int RunHeadlessGame(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  try {
    engine::Resources resources;
    const std::vector<LevelDefinition> levels = LoadLevelFolder(resources.PathOf("levels"));
    std::vector<ScriptEvent> script;
    if (!options.scriptFile.empty()) script = ParseScript(ReadFile(options.scriptFile), options.scriptFile);
    MOXAdEditor adSettings = MOXInit::ReadSettings(resources);
    if (!options.channel.empty()) {
      const std::optional<Channel> channel = EnumFromName<Channel>(options.channel);
      if (!channel) throw std::runtime_error("--channel: unknown channel \"" + options.channel + "\"");
      adSettings.channel = *channel;
    }
    if (!options.ads.empty() && options.ads != "none" && options.ads != "sim")
      throw std::runtime_error("--ads: expected none or sim, not \"" + options.ads + "\"");
    if (options.frameTime <= 0.0f) throw std::runtime_error("--frame-time: must be above 0");

    HeadlessGame game(options, levels, std::move(script), adSettings, out);
    game.Run();
    out << engine::JsonText(game.Outcome()) << '\n';
    if (options.dumpPrefs) out << game.PrefsDump() << '\n';
    return 0;
  } catch (const std::runtime_error& e) {
    err << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tc
