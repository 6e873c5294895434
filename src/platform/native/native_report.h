#pragma once
#include <string>
#include <string_view>

namespace engine {

class World;

// A report of the native ad layer: a named message ("onAdReady", "onAdClose", "onAdShow",
// "onAdFailed", "onAdComplete", "onAdClick") to the object "SDKManager", whose argument is a JSON
// object with the text members type, param and msg.
struct NativeReport {
  // The object the native layer addresses its reports to.
  static constexpr std::string_view kReceiver = "SDKManager";

  std::string name;
  std::string type;
  std::string param;
  std::string msg;

  // The message's argument: {"type": ..., "param": ..., "msg": ...}.
  std::string ArgumentText() const;
  // Queues the report in the world; it is delivered between frames.
  void PostTo(World& world) const;
};

}  // namespace engine
