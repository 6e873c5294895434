#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/static_event.h"
#include "platform/native/native_layer.h"

namespace engine {
class World;
}

namespace tc {

struct CallBackInfo;

// The only place where the ad kit crosses into the device's native layer. Outbound it calls the
// native methods by name; inbound it decodes the reports addressed to "SDKManager" and passes the
// placement handle to the callback slot the report's type code picks. Off the device (no present
// native layer) every outbound call does nothing.
class MOXBridge : public engine::Component {
 public:
  // What getWaterFallSetting answers.
  struct param {
    std::string adid;
    std::string openid;
  };
  // An ordered handler list taking one text (param, or msg for ShowToast): Subscribe adds a
  // handler, Unsubscribe takes it out, Raise calls each in order on the list as it was.
  using CallBackSlot = engine::StaticEvent<const std::string&>;

  // The template the ad manager instantiates.
  static constexpr std::string_view kTemplateName = "MOXAdBridge";
  // The name of the bridge's object; the native side addresses its reports to it.
  static constexpr std::string_view kObjectName = "SDKManager";
  // Registers the "MOXAdBridge" template: one object carrying a MOXBridge.
  static void RegisterTemplate(engine::World& world);

  // Set once the component has started; a copy that starts with it set destroys itself.
  bool isLoad = false;
  // Set by a rewarded completion; consumed by the next native-banner close report.
  bool isComplete = false;
  // The kit's logging setting, given by the ad manager: a report that cannot be decoded is logged.
  bool isLog = false;

  CallBackSlot RewardCompleteCallBack;           // rewarded video completed
  CallBackSlot RewardFailCallBack;               // rewarded video failed
  CallBackSlot IsRewardAdAvaliable;              // rewarded video ready
  CallBackSlot NativeBannerCloseCallBack;        // native banner closed or failed
  CallBackSlot NativeInterstitialCloseCallBack;  // native or waterfall interstitial closed or failed
  CallBackSlot NativePatchCloseCallBack;         // native patch closed or failed
  CallBackSlot InterstitialCloseCallBack;        // interstitial closed or failed
  CallBackSlot ShowToast;                        // show a short message to the player

  // Initialisation calls send (ad id, open id, param, limit); waterfall ones send "" as open id.
  void InitBanner(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowBanner(std::int32_t param);
  void CloseBanner(std::int32_t param);
  void InitInterstitialAd(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowInterstitialAd(std::int32_t param);
  void InitRewardVideo(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  // Also marks a reward request as pending, which enables the failure toast and failure slot.
  void ShowRewardVideo(std::int32_t param);
  void InitNativeBanner(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowNativeBanner(std::int32_t param);
  void CloseNativeBanner(std::int32_t param);
  void InitNativeInterstitialAd(const std::string& adId, const std::string& openId, std::int32_t param,
                                std::int32_t limit);
  void ShowNativeInterstitialAd(std::int32_t param);
  void CloseNativeInterstitialAd(std::int32_t param);
  void InitNativePatch(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowNativePatch(std::int32_t param);
  void CloseNativePatch(std::int32_t param);
  void InitSpecAd(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowSpecAd(std::int32_t param);
  void InitFullVideo(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit);
  void ShowFullVideo(std::int32_t param);
  void InitFallsBanner(const std::string& adId, std::int32_t param, std::int32_t limit);
  void ShowFallsBanner(std::int32_t param);
  // Writes the line "关闭banner" first, whatever the kit's log switch.
  void CloseFallsBanner(std::int32_t param);
  void InitFallsInterstitial(const std::string& adId, std::int32_t param, std::int32_t limit);
  void ShowFallsInterstitial(std::int32_t param);
  void InitFallsRewardVideo(const std::string& adId, std::int32_t param, std::int32_t limit);
  // Leaves the pending-reward mark alone.
  void ShowFallsRewardVideo(std::int32_t param);
  void InitFallsFloatIconAd(const std::string& adId, std::int32_t param, std::int32_t limit);
  void ShowFallsIcon(std::int32_t param);
  void CloseFallsIcon(std::int32_t param);
  void InitFallsPatch(const std::string& adId, std::int32_t param, std::int32_t limit);
  void ShowFallsPatch(std::int32_t param);
  void CloseFallsPatch(std::int32_t param);
  // Asks the native side to quit ("onQuitGame", no arguments).
  void OnQuitGame();
  // Opens the page of more games ("jump" with the integer 3).
  void MoreGame();
  // The waterfall ad id and open id of a type; two empty texts off the device.
  param getWaterFallSetting(std::int32_t type);

 protected:
  void Awake() override;

 private:
  void Call(std::string_view method, std::vector<engine::NativeArg> args);
  void InitCall(std::string_view method, const std::string& adId, const std::string& openId, std::int32_t param,
                std::int32_t limit);
  void OnAdReady(const CallBackInfo& info);
  void OnAdComplete(const CallBackInfo& info);
  void OnAdClose(const CallBackInfo& info);
  void OnAdFailed(const CallBackInfo& info);

  // The device's native layer; empty when not running on Android.
  std::weak_ptr<engine::NativeLayer> ao;
  // A (non-waterfall) rewarded video was requested and has not completed yet.
  bool isRequestReward = false;
};

}  // namespace tc
