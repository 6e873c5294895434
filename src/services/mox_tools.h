#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ads/channel.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"
#include "services/mox_event_pool.h"
#include "services/mox_panel.h"
#include "services/mox_toast.h"
#include "platform/core/ordered_map.h"
#include "services/switch_request.h"

namespace engine {
class World;
}

namespace tc {

// The publisher's service object: a scheduler of keyed callbacks, the maker of toasts, the shower
// of the notice panels (also on the named messages "ShowPrivacyPolicy" and
// "ShowAgeAppropriateTips") and the asker of the remote switches. One lives for the whole run; the
// ad manager creates it from the "MOXTools" template.
class MOXTools : public engine::Component {
 public:
  // The template the ad manager instantiates, and the name its object takes.
  static constexpr std::string_view kTemplateName = "MOXTools";
  // Registers the "MOXTools" template (the service object on a UI root with a scaler), the toast
  // template and the notice templates.
  static void RegisterTemplate(engine::World& world);

  // The privacy-policy template, and the panel made from it on first show.
  std::string privacyPolicy = std::string(MOXPrivacyPolicy::kTemplateName);
  engine::ObjectRef privacyPolicyObj;
  // The age-rating template, and the notice made from it on first show.
  std::string AgeAppropriateTips = std::string(MOXAgeAppropriate::kTemplateName);
  engine::ObjectRef AgeAppropriateTipsObj;
  // The template of the toasts.
  std::string Toast = std::string(MOXToast::kTemplateName);
  // The scheduled entries by key, in the order they were added.
  engine::OrderedMap<std::string, MOXEventPool> eventPool;
  // The build's channel (from the kit settings), which picks the notices' looks.
  Channel channel = Channel::NONE;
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
  // Shows the privacy-policy panel, made on the first request and shown again on later ones.
  void ShowPrivacyPolicy();
  // Shows the age-rating notice, made on the first request and shown again on later ones.
  void ShowAgeAppropriateTips();
  // Asks the switch service for this app's remote switches; blocks until the reply is read or
  // the request failed. Every call sends a new request.
  SwitchReply Request(const std::string& openId) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowNotice(const std::string& templateName, engine::ObjectRef& made);
};

}  // namespace tc
