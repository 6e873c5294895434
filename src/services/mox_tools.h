#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "services/mox_event_pool.h"
#include "services/mox_toast.h"
#include "services/ordered_map.h"
#include "services/switch_request.h"

namespace engine {
class World;
}

namespace tc {

// The publisher's service object: a scheduler of keyed callbacks, the maker of toasts and the
// asker of the remote switches. One lives for the whole run; the ad manager creates it from the
// "MOXTools" template.
class MOXTools : public engine::Component {
 public:
  // The template the ad manager instantiates, and the name its object takes.
  static constexpr std::string_view kTemplateName = "MOXTools";
  // Registers the "MOXTools" template (the service object on a UI root with a scaler) and the
  // toast template.
  static void RegisterTemplate(engine::World& world);

  // The template of the toasts.
  std::string Toast = std::string(MOXToast::kTemplateName);
  // The scheduled entries by key, in the order they were added.
  OrderedMap<std::string, MOXEventPool> eventPool;
  // Where the switch service is and the limits of a request (from the kit settings).
  SwitchServiceSettings switchService;

  // Starts AddEvent with these values.
  void Execute(std::function<void()> action, float intervalTime, std::string key, bool isOnce, float dealyTime);
  // A waiting routine: after dealyTime game seconds, adds the entry unless its key is taken.
  engine::Routine AddEvent(std::function<void()> action, float intervalTime, std::string key, bool isOnce,
                           float dealyTime);
  // Removes the entry of the key; nothing when it is absent.
  void RemoveKey(const std::string& key);
  // Makes one toast from the Toast template, a child of this object, showing msg at the size.
  void ShowToast(const std::string& msg, std::int32_t fontSize);
  // Asks the switch service for this app's remote switches; blocks until the reply is read or
  // the request failed. Every call sends a new request.
  SwitchReply Request(const std::string& openId) const;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace tc
