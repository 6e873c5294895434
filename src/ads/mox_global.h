#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ads/ad_callback.h"
#include "ads/channel.h"
#include "ads/mox_resolve.h"
#include "services/switch_request.h"

namespace tc {

class MOXAdManager;

// The game's one door into the ad kit and the publisher services; it holds no state.
class MOXGlobal {
 public:
  // A new request object.
  static MOXResolve StartAds();
  // Whether the rewarded video of the key is ready.
  static bool IsRewardAdAvaliable(const std::string& key);
  // The build's channel.
  static Channel GetChannel();
  // Opens the page of more games.
  static void MoreGame();
  // Shows a short message to the player.
  static void ShowToast(const std::string& msg);
  // Runs the action every intervalTime real seconds, starting after dealyTime game seconds.
  static void Schedule(const std::string& key, std::function<void()> action, float intervalTime, float dealyTime);
  // Runs the action once, intervalTime real seconds after a delay of dealyTime game seconds.
  static void ScheduleOnce(const std::string& key, std::function<void()> action, float intervalTime, float dealyTime);
  // Removes the schedule of the key.
  static void CancelSchedule(const std::string& key);
  // Asks the publisher's switch service for this app's switches, blocking until the reply is read
  // or the request failed; nothing (and no request) without a service object.
  static std::optional<SwitchReply> GetServeData(const std::string& openId);

  // The ad manager of the run, or nullptr (with an error line) before the kit has started.
  static MOXAdManager* Manager();
};

}  // namespace tc
