#pragma once

namespace engine {

// The clock of one world. Game time follows the time scale; real (unscaled) time does not.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // Fixed steps one frame runs at most: a longest frame at a time scale of 1.2. Game time beyond
  // them is dropped, so a huge time scale slows the game instead of spinning the loop for ever.
  static constexpr int kMaxFixedStepsPerFrame = 20;

  float deltaTime = 0.0f;          // scaled and clamped frame time
  float unscaledDeltaTime = 0.0f;  // the frame's real duration
  float timeScale = 1.0f;          // 0 freezes game time, physics steps and game-time waits
  double time = 0.0;               // game seconds since the world started
  double unscaledTime = 0.0;       // real seconds since the world started
  long frameCount = 0;             // frames begun so far
  int targetFrameRate = -1;        // for the real-time loop; -1 means as fast as the display

  // Waits are compared with a little slack so that, say, fifty 0.02 s frames make one second.
  static constexpr double kWaitSlack = 1e-5;
};

}  // namespace engine
