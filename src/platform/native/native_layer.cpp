/*
 * Packs a method name and its arguments into a NativeCall, shows it to the observer if one is set,
 * then passes it to the subclass.
 */
#include "platform/native/native_layer.h"

namespace engine {

void NativeLayer::Call(std::string_view method, std::vector<NativeArg> args) {
  const NativeCall call{std::string(method), std::move(args)};
  if (observer_) observer_(call);
  OnCall(call);
}

std::string NativeLayer::CallForText(std::string_view method, std::vector<NativeArg> args) {
  const NativeCall call{std::string(method), std::move(args)};
  if (observer_) observer_(call);
  return OnCallForText(call);
}

}  // namespace engine
