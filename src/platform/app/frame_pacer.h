#pragma once
#include <chrono>
#include <functional>

namespace engine {

// Holds a real-time loop to a frame rate without relying on vsync (unreliable on virtual
// displays): once a frame's work is done it sleeps until the frame's slot ends. A frame that ran
// over its slot lets the next one start at once, with no burst of short frames to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock and the sleep it uses; the real ones by default, a fake in tests.
  struct TimeSource {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };
  // The rate used when the world asks for none (-1: as fast as the display).
  static constexpr int kDefaultFrameRate = 60;
  // Frames that warm up (shaders compiled and meshes uploaded on first use) before the steady
  // figures count.
  static constexpr long kWarmUpFrames = 60;

  FramePacer();
  explicit FramePacer(TimeSource source) : source_(std::move(source)) {}

  // Starts a frame and returns the real seconds since the previous frame started (one slot at
  // the given rate for the first frame, and for the first after Restart).
  double BeginFrame(int frameRate);
  // Sleeps out the rest of the current frame's slot.
  void EndFrame();
  // Forgets the last frame (after a pause), so the time away does not count as a frame.
  void Restart() { started_ = false; }
  // The frame under way loaded a scene (a level, a retry): it counts as one frame, but its length
  // is a load's, not a hitch in play. The next frame is given one slot instead of it (the world
  // does not run ahead to catch up) and it is measured apart from the played frames.
  void LoadedScene() { loading_ = true; }

  // The longest frame measured so far, start to start, in seconds, and which frame it was
  // (frames count from 1; a frame is measured when the next one starts); 0 before the second frame.
  double slowestFrameSeconds() const { return slowest_; }
  long slowestFrame() const { return slowestFrame_; }
  // The same for the frames after the warm-up; 0 until there are any. Both leave out the frames
  // that loaded a scene.
  double slowestSteadyFrameSeconds() const { return slowestSteady_; }
  // The longest frame that loaded a scene, and how many did.
  double slowestLoadSeconds() const { return slowestLoad_; }
  long loads() const { return loads_; }
  long frames() const { return frames_; }

 private:
  static double SlotSeconds(int frameRate);

  TimeSource source_;
  bool started_ = false;
  bool loading_ = false;
  Clock::time_point frameStart_{};
  Clock::time_point slotEnd_{};
  long frames_ = 0;
  double slowest_ = 0.0;
  long slowestFrame_ = 0;
  double slowestSteady_ = 0.0;
  double slowestLoad_ = 0.0;
  long loads_ = 0;
};

}  // namespace engine
