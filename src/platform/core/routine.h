#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;
};

// co_await WaitSeconds{2}: two seconds of game time (stands still at time scale 0).
struct WaitSeconds {
  float seconds;
};
// co_await WaitRealSeconds{2}: two seconds of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
};
// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {};

// A waiting routine: a coroutine owned by a component and resumed by the world's frame loop.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(coroutine::coroutine_handle<promise_type>::from_promise(*this)); }
    coroutine::suspend_always initial_suspend() noexcept { return {}; }
    coroutine::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    coroutine::suspend_always await_transform(WaitSeconds w) { return Suspend({RoutineWait::Kind::GameSeconds, w.seconds}); }
    coroutine::suspend_always await_transform(WaitRealSeconds w) { return Suspend({RoutineWait::Kind::RealSeconds, w.seconds}); }
    coroutine::suspend_always await_transform(NextFrame) { return Suspend({RoutineWait::Kind::NextFrame, 0.0f}); }

   private:
    coroutine::suspend_always Suspend(RoutineWait w) {
      wait = w;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Runs the body up to its next wait; returns false once it has finished.
  bool Resume() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  bool done() const { return !handle_ || handle_.done(); }
  const RoutineWait& wait() const { return handle_.promise().wait; }

 private:
  explicit Routine(coroutine::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  coroutine::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
