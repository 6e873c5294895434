#pragma once
#include <vector>

#include "platform/native/native_layer.h"
#include "platform/native/native_report.h"

namespace engine {

// A native layer that records every call (method and arguments, in order) and reports nothing by
// itself; tests and tools inject the reports a device would send.
class RecordingNativeLayer : public NativeLayer {
 public:
  bool present() const override { return true; }
  void Pump(World&) override {}

  const std::vector<NativeCall>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // Sends a report as the device would: queued, delivered between frames.
  void Report(World& world, const NativeReport& report) const { report.PostTo(world); }

 protected:
  void OnCall(const NativeCall& call) override { calls_.push_back(call); }
  std::string OnCallForText(const NativeCall& call) override {
    calls_.push_back(call);
    return {};
  }

 private:
  std::vector<NativeCall> calls_;
};

}  // namespace engine
