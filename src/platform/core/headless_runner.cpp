/*
 * Drives a world at a fixed frame time, queuing a frame's scripted input just before the world
 * steps that frame. The other run methods advance only through Step, so the script keeps pace with
 * the frame count.
 */
#include "platform/core/headless_runner.h"

namespace engine {

void HeadlessRunner::Step() {
  const long next = world_.time().frameCount + 1;
  Input& input = world_.input();
  for (const ScriptedInput& e : script_) {
    if (e.frame != next) continue;
    switch (e.kind) {
      case ScriptedInput::Kind::PointerDown: input.QueuePointerDown(e.position); break;
      case ScriptedInput::Kind::PointerMove: input.QueuePointerMove(e.position); break;
      case ScriptedInput::Kind::PointerUp: input.QueuePointerUp(e.position); break;
      case ScriptedInput::Kind::KeyDown: input.QueueKeyDown(e.key); break;
    }
  }
  // Entries for earlier frames go too, so an event scheduled for a frame that has already run is
  // dropped unfed.
  std::erase_if(script_, [next](const ScriptedInput& e) { return e.frame <= next; });
  world_.Step(frameTime_);
}

void HeadlessRunner::RunFrames(long frames) {
  for (long i = 0; i < frames; ++i) Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, long maxFrames) {
  for (long i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

void HeadlessRunner::RunSeconds(double gameSeconds) {
  const double end = world_.time().time + gameSeconds;
  // Guard against a frozen clock (time scale 0): never more frames than real time allows.
  const long budget = static_cast<long>(gameSeconds / frameTime_) + 2;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
  RunUntil([&] { return world_.time().time + 1e-6 >= end; }, budget);
}

}  // namespace engine
