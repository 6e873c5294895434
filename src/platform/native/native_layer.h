#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/native_call.h"

namespace engine {

class World;

// The seam to the device's native layer. Outbound, methods are called by name with integer and
// text arguments and return at once; inbound, the layer posts its reports as named messages
// (World::PostNativeMessage), which the world delivers between frames. A JNI layer maps each call
// onto the current activity's method of that name, its signature taken from the arguments.
class NativeLayer {
 public:
  virtual ~NativeLayer() = default;

  // Whether a device's native layer is there; the kit then counts as running on Android.
  virtual bool present() const = 0;
  // Calls the named method with its arguments, in order; reads no result.
  void Call(std::string_view method, std::vector<NativeArg> args);
  // Calls a method that answers with a text; empty when the layer has no answer.
  std::string CallForText(std::string_view method, std::vector<NativeArg> args);
  // One frame: the layer advances by the world's real frame time and posts the reports now due.
  virtual void Pump(World& world) = 0;

  // Sees every outbound call before the layer handles it (the replay tool prints them).
  void SetCallObserver(std::function<void(const NativeCall&)> observer) { observer_ = std::move(observer); }

 protected:
  virtual void OnCall(const NativeCall& call) = 0;
  virtual std::string OnCallForText(const NativeCall& call) = 0;

 private:
  std::function<void(const NativeCall&)> observer_;
};

}  // namespace engine
