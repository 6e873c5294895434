#include "platform/app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : FramePacer(TimeSource{[] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }}) {}

double FramePacer::SlotSeconds(int frameRate) { return 1.0 / (frameRate > 0 ? frameRate : kDefaultFrameRate); }

double FramePacer::BeginFrame(int frameRate) {
  const Clock::time_point now = source_.now();
  ++frames_;
  const bool loaded = started_ && loading_;
  const bool measured = started_ && !loading_;
  // The time since the last start is the duration of the frame before this one.
  const double seconds = started_ ? std::chrono::duration<double>(now - frameStart_).count() : SlotSeconds(frameRate);
  const long previous = frames_ - 1;
  if (measured && seconds > slowest_) {
    slowest_ = seconds;
    slowestFrame_ = previous;
  }
  if (measured && previous > kWarmUpFrames) slowestSteady_ = std::max(slowestSteady_, seconds);
  if (loaded) {
    ++loads_;
    slowestLoad_ = std::max(slowestLoad_, seconds);
  }
  loading_ = false;
  started_ = true;
  frameStart_ = now;
  const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(SlotSeconds(frameRate)));
  // Slots follow each other exactly while the loop keeps up, so small oversleeps do not add up;
  // a frame that starts a whole slot late starts a new series.
  slotEnd_ = (measured && now < slotEnd_ + slot ? slotEnd_ : now) + slot;
  return measured ? seconds : SlotSeconds(frameRate);
}

void FramePacer::EndFrame() {
  if (source_.now() < slotEnd_) source_.sleepUntil(slotEnd_);
}

}  // namespace engine
