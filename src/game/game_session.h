#pragma once
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ads/mox_ad_editor.h"
#include "flow/core/game_state.h"
#include "game/desktop_ad_layer.h"
#include "game/finger.h"
#include "game/game_audio.h"
#include "game/game_options.h"
#include "game/level_file.h"
#include "game/script_event.h"
#include "platform/core/json.h"
#include "platform/core/static_event.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace tc {

// What a play reads from files: the levels, the input script and the ad kit's settings.
struct GameContent {
  std::vector<LevelDefinition> levels;
  std::vector<ScriptEvent> script;
  MOXAdEditor adSettings;
};

// Reads the levels, the options' script and the kit settings (with the options' channel), and
// checks the options; throws std::runtime_error naming the file or option at fault.
GameContent LoadGameContent(const GameOptions& options);

// One play of the game, whichever front end steps its frames: the world with its physics, ad kit
// and native layer, the game's templates and scenes, the scripted input and the authored solution
// (a finger dragging through the camera), the trace and the outcome. The headless runner and the
// window step the same session, so a script or a solution plays the same in either.
class GameSession {
 public:
  // The store is the options' file, or one in memory when none is named.
  GameSession(const GameOptions& options, const GameContent& content, std::ostream& out);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return world_; }
  // Sound reaches a device (and so the frames must keep real time).
  bool audible() const { return audio_.audible(); }
  // Asks for the options' scene; it is built by the first frame.
  void Start();
  // Queues the input of the frame about to be stepped, which lasts frameTime seconds.
  void BeforeFrame(float frameTime);
  // Notes what the frame just stepped changed (the trace of state changes, the largest crowd).
  void AfterFrame();

  // Won or lost: the level-complete or game-over screen is up.
  static bool IsOver();
  // The play's figures as one JSON object.
  engine::OrderedJson Outcome() const;
  std::string PrefsDump() const;
  // Prints one trace line (only when tracing): {"frame": F, "event": E, ...fields}.
  void Trace(std::string_view event, const engine::Json& fields);

 private:
  void WatchTheEnd();
  void StartTrace();
  void FeedScript(long frame);
  void Tap(const std::string& control);
  void LoseEverySoldier();
  void DriveSolution(long frame);

  const GameOptions& options_;
  const GameContent& content_;
  std::ostream& out_;
  engine::PhysicsWorld physics_;  // outlives the world, whose colliders it holds
  engine::World world_;
  GameAudio audio_;  // ends before the world, whose sources then let the device close
  DesktopAdLayer ads_;  // the native layer, and the simulated ads shown over the game
  Finger finger_;
  int soldiersMax_ = 0;
  int soldiersAtWin_ = 0;  // the crowd that beat the enemies, which runs for the tower
  int stars_ = 0;
  GameState lastState_ = GameState::MENU;
  bool solutionQueued_ = false;
  long lastPlayTap_ = -10;
  engine::StaticEvent<>::Token levelCompleteToken_ = 0;
  engine::StaticEvent<int>::Token towerToken_ = 0;
};

}  // namespace tc
