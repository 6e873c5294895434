#pragma once

#include "platform/native/native_layer.h"

namespace engine {

// No native layer (off the device): every call does nothing and nothing is ever reported.
class NullNativeLayer : public NativeLayer {
 public:
  bool present() const override { return false; }
  void Pump(World&) override {}

 protected:
  void OnCall(const NativeCall&) override {}
  std::string OnCallForText(const NativeCall&) override { return {}; }
};

}  // namespace engine
