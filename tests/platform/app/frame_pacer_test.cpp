#include <gtest/gtest.h>

#include "platform/app/frame_pacer.h"

using engine::FramePacer;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the loop works or sleeps.
struct FakeTime {
  FramePacer::Clock::time_point now{};
  std::chrono::microseconds slept{0};
  // Both functions capture this, so the FakeTime must stay in place and outlive the pacer; each
  // test declares it first.
  FramePacer::TimeSource Source() {
    return {[this] { return now; },
            [this](FramePacer::Clock::time_point until) {
              // The distance to the deadline has to be added before the clock moves, or it would
              // come out as zero.
              slept += std::chrono::duration_cast<std::chrono::microseconds>(until - now);
              now = until;
            }};
  }
};

TEST(FramePacer, SleepsOutEachSlotAndReportsTheRealFrameTimes) {
  FakeTime time;
  FramePacer pacer(time.Source());
  EXPECT_NEAR(pacer.BeginFrame(50), 0.02, 1e-9);  // the first frame counts one slot
  time.now += 5ms;                                // work
  pacer.EndFrame();
  // At 50 frames a second a slot is 20 ms, so 5 ms of work leaves 15 ms to sleep.
  EXPECT_EQ(time.slept, 15ms);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(pacer.BeginFrame(50), 0.02, 1e-6);
    time.now += 12ms;
    pacer.EndFrame();
  }
  EXPECT_EQ(pacer.frames(), 11);
  EXPECT_NEAR(pacer.slowestFrameSeconds(), 0.02, 1e-6);
}

TEST(FramePacer, TheSteadySlowestFrameLeavesTheWarmUpOut) {
  FakeTime time;
  FramePacer pacer(time.Source());
  for (long frame = 1; frame <= FramePacer::kWarmUpFrames + 10; ++frame) {
    pacer.BeginFrame(50);
    // The 1 ms frames are padded to their 20 ms slot, so only the 200 ms and 30 ms frames stand
    // out. The first falls inside the warm-up and the second after it.
    time.now += frame == 2 ? 200ms : frame == FramePacer::kWarmUpFrames + 5 ? 30ms : 1ms;  // a first draw, a hitch
    pacer.EndFrame();
  }
  EXPECT_NEAR(pacer.slowestFrameSeconds(), 0.2, 1e-6);
  EXPECT_EQ(pacer.slowestFrame(), 2);
  EXPECT_NEAR(pacer.slowestSteadyFrameSeconds(), 0.03, 1e-6);
}

TEST(FramePacer, AnOverrunningFrameIsFollowedAtOnceWithoutACatchUpBurst) {
  FakeTime time;
  FramePacer pacer(time.Source());
  pacer.BeginFrame(50);
  time.now += 70ms;  // three and a half slots
  pacer.EndFrame();
  EXPECT_EQ(time.slept, 0ms);
  EXPECT_NEAR(pacer.BeginFrame(50), 0.07, 1e-6);
  // The 70 ms belong to frame 1, which did the work, although they are reported as the second
  // frame begins.
  EXPECT_EQ(pacer.slowestFrame(), 1);
  time.now += 1ms;
  pacer.EndFrame();
  // The second frame starts at 70 ms, so its slot ends at 90 ms and work until 71 ms leaves 19 ms.
  // Keeping to the original 20 ms grid would have ended the slot at 80 ms.
  EXPECT_EQ(time.slept, 19ms);  // a whole slot from the late start, not a short one
  EXPECT_NEAR(pacer.BeginFrame(50), 0.02, 1e-6);
  EXPECT_NEAR(pacer.slowestFrameSeconds(), 0.07, 1e-6);
}

TEST(FramePacer, AFrameThatLoadedASceneIsOneFrameThatIsNotChasedNorCountedAsAHitch) {
  FakeTime time;
  FramePacer pacer(time.Source());
  for (long frame = 1; frame <= FramePacer::kWarmUpFrames + 4; ++frame) {
    EXPECT_NEAR(pacer.BeginFrame(50), 0.02, 1e-6) << frame;  // the load's 150 ms are never handed on
    time.now += 1ms;
    if (frame == 1 || frame == FramePacer::kWarmUpFrames + 2) {
      time.now += 150ms;  // the first scene, then a retry
      pacer.LoadedScene();
    }
    pacer.EndFrame();
  }
  EXPECT_EQ(pacer.frames(), FramePacer::kWarmUpFrames + 4);
  EXPECT_EQ(pacer.loads(), 2);
  EXPECT_NEAR(pacer.slowestLoadSeconds(), 0.151, 1e-6);
  EXPECT_NEAR(pacer.slowestFrameSeconds(), 0.02, 1e-6);
  EXPECT_NEAR(pacer.slowestSteadyFrameSeconds(), 0.02, 1e-6);
  // The frame after a load starts a fresh series of slots: a whole one, no short catch-up.
  pacer.BeginFrame(50);
  time.now += 1ms;
  pacer.LoadedScene();
  time.now += 50ms;
  pacer.EndFrame();
  const auto slept = time.slept;
  pacer.BeginFrame(50);
  time.now += 1ms;
  pacer.EndFrame();
  EXPECT_EQ(time.slept - slept, 19ms);
}

TEST(FramePacer, NoRateMeansTheDefaultAndARestartForgetsTheTimeAway) {
  FakeTime time;
  FramePacer pacer(time.Source());
  EXPECT_NEAR(pacer.BeginFrame(-1), 1.0 / FramePacer::kDefaultFrameRate, 1e-9);
  pacer.EndFrame();
  time.now += 5s;  // paused
  pacer.Restart();
  EXPECT_NEAR(pacer.BeginFrame(-1), 1.0 / FramePacer::kDefaultFrameRate, 1e-9);
  // Counting the 5 s away as a frame would break this bound.
  EXPECT_LT(pacer.slowestFrameSeconds(), 0.1);
}

}  // namespace
