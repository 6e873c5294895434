#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Calls the handler of that name on each component of the object that registered one, in
// component order; an unknown name does nothing. Stops if a handler destroys the object for good.
void SendNamedMessage(GameObject& target, std::string_view name, const std::string& argument);

// A message from the native layer for an object named by the native side.
struct NativeMessage {
  std::string objectName, name, argument;
};

// Messages from the native layer, kept in arrival order until the frame delivers them.
class NativeMessageQueue {
 public:
  void Post(NativeMessage message) { queue_.push_back(std::move(message)); }
  // What has arrived since the last call, in arrival order.
  std::vector<NativeMessage> TakeArrived() { return std::exchange(queue_, {}); }

 private:
  std::vector<NativeMessage> queue_;
};

}  // namespace engine
