#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/world.h"

namespace engine {

// One scripted input event, fed at the start of the given frame (frames count from 1).
struct ScriptedInput {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown };
  long frame = 1;
  Kind kind = Kind::PointerDown;
  glm::vec2 position{0.0f};
  Key key = Key::Unknown;
};

// Steps a world without a window: a fixed frame time and a script of input, so every run with the
// same seed and script is the same run.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(World& world, float frameTime = 1.0f / 60.0f) : world_(world), frameTime_(frameTime) {}

  // Asks for the scene; it is built by the first frame.
  void Start(std::string_view sceneName) { world_.LoadScene(sceneName); }
  void Schedule(const ScriptedInput& event) { script_.push_back(event); }
  // Steps one frame, feeding the events scripted for it.
  void Step();
  void RunFrames(long frames);
  // Steps until the condition holds (checked after each frame) or the frame budget is spent;
  // returns whether the condition held.
  bool RunUntil(const std::function<bool()>& done, long maxFrames);
  void RunSeconds(double gameSeconds);

  World& world() { return world_; }
  long frame() const { return world_.time().frameCount; }
  float frameTime() const { return frameTime_; }

 private:
  World& world_;
  float frameTime_;
  std::vector<ScriptedInput> script_;
};

}  // namespace engine
