#include "game/game_session.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ads/enum_names.h"
#include "ads/mox_init.h"
#include "crowd/enemy.h"
#include "crowd/soldiers_parent.h"
#include "crowd/tower.h"
#include "flow/box_manager.h"
#include "flow/core/game_flow.h"
#include "flow/core/level_events.h"
#include "flow/core/play_trace.h"
#include "flow/core/stored_key_ranges.h"
#include "flow/core/stored_keys.h"
#include "flow/core/stored_prefs_manager.h"
#include "flow/ui_manager.h"
#include "game/desktop_ad_layer.h"
#include "game/game_scene.h"
#include "game/level_templates.h"
#include "game/sandbox_scene.h"
#include "game/templates/control_names.h"
#include "game/templates/game_layers.h"
#include "platform/core/time_limits.h"
#include "platform/ui/control_center.h"

namespace tc {
namespace {

// A finger's speed over the ground while it digs, in world units per second: a brisk but
// ordinary swipe.
constexpr float kFingerSpeed = 12.0f;

// Seconds rounded to the millisecond, so that printed times read the same on every machine.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// Binary mode keeps the bytes as they are on disk, without line-end translation on Windows.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<engine::Preferences> MakeStore(const GameOptions& options) {
  if (options.prefsFile.empty()) return std::make_shared<engine::Preferences>(StoredKeyRanges());
  return std::make_shared<engine::Preferences>(options.prefsFile, StoredKeyRanges());
}

engine::Device MakeDevice(const GameOptions& options) {
  engine::Device device = engine::Device::FromEnvironment();
  // Only the two pixel counts are replaced; everything else about the device still comes from the
  // environment.
  if (options.size) {
    device.screenWidth = options.size->x;
    device.screenHeight = options.size->y;
  }
  return device;
}

}  // namespace

// Scene, ads, time, store and fault options are handled before the level folder is read. The
// channel comes last because it overrides a value in the ad settings, which have to be loaded
// first.
GameContent LoadGameContent(const GameOptions& options) {
  if (options.scene != "game" && options.scene != "sandbox")
    throw std::runtime_error("--scene: expected game or sandbox, not \"" + options.scene + "\"");
  if (!options.ads.empty() && options.ads != "none" && options.ads != "sim")
    throw std::runtime_error("--ads: expected none or sim, not \"" + options.ads + "\"");
  engine::CheckedTime("--frame-time", options.frameTime, engine::kShortestFrameTime, engine::kLongestFrameTime);
  // 0 plays a window until it is closed.
  engine::CheckedTime("--seconds", options.seconds, 0.0, engine::kLongestRun);
  // With an error_code the folder test does not throw: a store file that does not exist yet simply
  // counts as no folder and passes.
  std::error_code ec;
  if (!options.prefsFile.empty() && std::filesystem::is_directory(options.prefsFile, ec))
    throw std::runtime_error("--prefs: " + options.prefsFile + " is a folder, not a store file");
  // The result is dropped here; the session's constructor makes the same call again and hands the
  // value to the ad layer.
  DesktopAdLayer::FaultFromOption(options.adFault, options.ads == "sim");
  engine::Resources resources;
  GameContent content;
  content.levels = LoadLevelFolder(resources.PathOf("levels"));
  if (!options.scriptFile.empty()) content.script = ParseScript(ReadFile(options.scriptFile), options.scriptFile);
  content.adSettings = MOXInit::ReadSettings(resources);
  if (!options.channel.empty()) {
    const std::optional<Channel> channel = EnumFromName<Channel>(options.channel);
    if (!channel) throw std::runtime_error("--channel: unknown channel \"" + options.channel + "\"");
    content.adSettings.channel = *channel;
  }
  return content;
}

GameSession::GameSession(const GameOptions& options, const GameContent& content, std::ostream& out)
    : options_(options),
      content_(content),
      out_(out),
      world_(engine::World::Settings{.seed = options.seed, .device = MakeDevice(options), .preferences = MakeStore(options)}),
      audio_(world_, options.sound),
      ads_(world_, options.ads == "sim", DesktopAdLayer::FaultFromOption(options.adFault, options.ads == "sim"),
           options.ads == "none"),
      finger_(kFingerSpeed) {
  // Each play is a fresh run of the game, even when one process plays several (tests).
  UIManager::ResetStatics();
  MOXInit::isInit = false;
  world_.SetPhysics(&physics_);
  ApplyGameLayerCollisions(physics_);
  MOXInit::Install(world_, content.adSettings);
  if (options.level) world_.prefs().SetInt(StoredPrefsManager::LEVELKEY, *options.level);
  RegisterGameTemplates(world_);
  RegisterGameScene(world_, RegisterLevelTemplates(world_, content.levels));
  RegisterSandboxScene(world_);
  WatchTheEnd();
  if (options.trace) StartTrace();
}

// The sink and both subscriptions hold lambdas that capture this, so they must be gone before the
// session is; an event raised later would otherwise call into a dead object.
GameSession::~GameSession() {
  PlayTrace::SetSink({});
  LevelEvents::onLevelComplete.Unsubscribe(levelCompleteToken_);
  GameFlow::setLevelCompleteDelegate.Unsubscribe(towerToken_);
}

void GameSession::Start() { world_.LoadScene(options_.scene == "sandbox" ? kSandboxSceneName : kGameSceneName); }

void GameSession::BeforeFrame(float frameTime) {
  // The frame about to be stepped is one past the world's count: with a count of 4, script events
  // marked 5 are fed.
  const long frame = world_.time().frameCount + 1;
  FeedScript(frame);
  if (options_.solution) DriveSolution(frame);
  // Comes last so that a stroke queued by the script or the solution on this frame can be pressed
  // on this same frame.
  finger_.Feed(world_, frameTime);
}

void GameSession::AfterFrame() {
  // Sampled once per step, so a peak that comes and goes within a single frame is not counted.
  if (const SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>())
    soldiersMax_ = std::max(soldiersMax_, crowd->transform().childCount());
  // Only changes are written. A state entered and left within one step leaves no line.
  if (options_.trace && GameFlow::gameState != lastState_) {
    lastState_ = GameFlow::gameState;
    Trace("state", {{"state", GameStateName(lastState_)}});
  }
}

engine::OrderedJson GameSession::Outcome() const {
  const engine::Preferences& prefs = world_.prefs();
  const SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>();
  const Tower* tower = world_.FindObjectOfType<Tower>();
  const BoxManager* box = world_.FindObjectOfType<BoxManager>();
  // Missing objects still give a value: no crowd or tower counts as 0, and without a box the time
  // comes from the store, with kDTimeDefault as the fallback.
  engine::OrderedJson outcome = {
      {"state", GameStateName(GameFlow::gameState)},
      {"storedLevel", prefs.GetInt(StoredPrefsManager::LEVELKEY)},
      {"coins", GameFlow::COINS},
      {"soldiers", crowd ? crowd->transform().childCount() : 0},
      {"soldiersMax", soldiersMax_},
      {"soldiersAtWin", soldiersAtWin_},
      {"stars", stars_},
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

std::string GameSession::PrefsDump() const { return world_.prefs().ToJson(); }

bool GameSession::IsOver() {
  return GameFlow::gameState == GameState::LEVELCOMPLETE || GameFlow::gameState == GameState::GAMEOVER;
}

void GameSession::WatchTheEnd() {
  levelCompleteToken_ = LevelEvents::onLevelComplete.Subscribe([this] {
    const SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>();
    // Counted inside the event, because the crowd can still change or be gone by the time Outcome
    // is asked for.
    soldiersAtWin_ = crowd ? crowd->transform().childCount() : 0;
    Trace("levelComplete", engine::Json::object());
  });
  towerToken_ = GameFlow::setLevelCompleteDelegate.Subscribe([this](int stars) {
    stars_ = stars;
    Trace("towerComplete", {{"stars", stars}});
  });
}

void GameSession::StartTrace() {
  // Events raised elsewhere in the game go through the same writer as the session's own, so they
  // share one format and one order.
  PlayTrace::SetSink([this](std::string_view event, const engine::Json& fields) { Trace(event, fields); });
}

void GameSession::Trace(std::string_view event, const engine::Json& fields) {
  // Callers such as Tap and the end handlers report unconditionally and rely on this test.
  if (!options_.trace) return;
  engine::OrderedJson line = {{"frame", world_.time().frameCount}, {"event", event}};
  // Fields go into the same object, so one called "frame" or "event" would replace the value set
  // above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  out_ << engine::JsonText(line) << '\n';
  // Flushed per line, so that a program reading the output sees each event as it happens.
  out_.flush();
}

void GameSession::FeedScript(long frame) {
  const engine::Device& device = world_.device();
  // Script positions refer to a screen of kScriptScreen size; a point halfway across it lands
  // halfway across the device, whatever its resolution.
  const glm::vec2 scale = glm::vec2(device.screenWidth, device.screenHeight) / kScriptScreen;
  for (const ScriptEvent& e : content_.script) {
    // The whole script is scanned every frame, so events need not be sorted by frame; those
    // sharing a frame run in the order they are listed.
    if (e.frame != frame) continue;
    engine::Input& input = world_.input();
    switch (e.kind) {
      case ScriptEvent::Kind::Down: input.QueuePointerDown(e.screen * scale); break;
      case ScriptEvent::Kind::Move: input.QueuePointerMove(e.screen * scale); break;
      // Lifts wherever the pointer already is; the event's own screen point is not used.
      case ScriptEvent::Kind::Up: input.QueuePointerUp(input.pointerPosition()); break;
      case ScriptEvent::Kind::Key: input.QueueKeyDown(engine::KeyFromName(e.key)); break;
      // Only queues the stroke. The finger draws it over the following frames, after any strokes
      // still waiting.
      case ScriptEvent::Kind::Dig: finger_.Drag(e.stroke); break;
      case ScriptEvent::Kind::Lose: LoseEverySoldier(); break;
      case ScriptEvent::Kind::Tap: Tap(e.control); break;
    }
  }
}

// A press and release at the control's centre, through the real touch routing.
void GameSession::Tap(const std::string& control) {
  const std::optional<glm::vec2> centre = engine::ControlScreenCenter(world_, control);
  // A control that is not found costs only this tap. The script does not repeat it, while
  // DriveSolution tries again for as long as the menu stays up.
  if (!centre) {
    Trace("tapMissed", {{"control", control}});
    return;
  }
  world_.input().QueuePointerDown(*centre);
  world_.input().QueuePointerUp(*centre);
}

void GameSession::LoseEverySoldier() {
  SoldiersParent* crowd = world_.FindObjectOfType<SoldiersParent>();
  if (!crowd) return;
  for (engine::Transform* soldier : crowd->transform().children()) world_.Destroy(soldier->gameObject());
}

// Taps play once the menu is up, then digs the level's strokes as soon as the game is on.
void GameSession::DriveSolution(long frame) {
  // The strokes are queued once per session, so a later level or a retry is not dug by this
  // method.
  if (solutionQueued_) return;
  // Leaves a frame between taps: after one on frame 2, frame 3 is skipped and frame 4 may tap
  // again if the menu is still showing.
  if (GameFlow::gameState == GameState::MENU && frame >= 2 && frame > lastPlayTap_ + 1) {
    Tap(ControlNames::kPlay);
    lastPlayTap_ = frame;
    return;
  }
  if (GameFlow::gameState != GameState::GAME) return;
  const int stored = world_.prefs().GetInt(StoredPrefsManager::LEVELKEY);
  // Stored levels past the end wrap round: with 10 levels, a stored 12 picks index 2.
  const LevelDefinition& level = content_.levels[static_cast<size_t>(stored) % content_.levels.size()];
  // Strokes from the options replace the level's own. An empty list digs nothing but still marks
  // the solution as queued.
  for (const SolutionStroke& stroke : options_.strokes ? *options_.strokes : level.solution) finger_.Drag(stroke);
  solutionQueued_ = true;
}

}  // namespace tc
