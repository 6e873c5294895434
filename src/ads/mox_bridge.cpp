#include "ads/mox_bridge.h"

#include "ads/call_back_info.h"
#include "ads/mox_log.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/native/native_binding.h"

namespace tc {
namespace {

// Type codes are compared as text, so they must match the reported spelling exactly; a code
// without a branch in a handler is ignored there.
constexpr std::string_view kRewardCode = "40";
constexpr std::string_view kFallsRewardCode = "140";
constexpr std::string_view kNativeBannerCode = "60";
constexpr std::string_view kNativePatchCode = "80";
constexpr std::string_view kNativeInterstitialCode = "61";
constexpr std::string_view kFallsInterstitialCode = "120";
constexpr std::string_view kInterstitialCode = "30";

bool IsReward(const std::string& code) { return code == kRewardCode || code == kFallsRewardCode; }
// Waterfall interstitials take the native interstitial's route, and MOXAdManager parks the
// callbacks of both kinds in the same maps.
bool IsNativeInterstitial(const std::string& code) {
  return code == kNativeInterstitialCode || code == kFallsInterstitialCode;
}

}  // namespace

void MOXBridge::RegisterTemplate(engine::World& world) {
  world.RegisterTemplate(std::string(kTemplateName), [](engine::GameObject& root) { root.AddComponent<MOXBridge>(); });
}

void MOXBridge::Awake() {
  gameObject().SetName(std::string(kObjectName));
  // A duplicate leaves before it registers handlers or looks up the layer, so it never answers a
  // report itself.
  if (isLoad) {
    world().Destroy(gameObject());
    return;
  }
  // The layer is held weakly: the bridge does not keep it alive, and Call copes with one that has
  // gone.
  if (world().device().platform == "Android") ao = engine::NativeBinding::Current(world());
  isLoad = true;
  world().DontDestroyOnLoad(gameObject());

  const auto listen = [this](std::string name, void (MOXBridge::*handler)(const CallBackInfo&)) {
    // The name and the handler are captured by value because the stored lambda outlives this call
    // of Awake.
    OnMessage(name, [this, name, handler](const std::string& text) {
      std::string error;
      if (const std::optional<CallBackInfo> info = CallBackInfo::Decode(text, error)) (this->*handler)(*info);
      else MOXLog(isLog, "native report \"" + name + "\" ignored: " + error);
    });
  };
  listen("onAdReady", &MOXBridge::OnAdReady);
  listen("onAdComplete", &MOXBridge::OnAdComplete);
  listen("onAdClose", &MOXBridge::OnAdClose);
  listen("onAdFailed", &MOXBridge::OnAdFailed);
}

// ---- inbound

void MOXBridge::OnAdReady(const CallBackInfo& info) {
  if (info.type == kRewardCode) IsRewardAdAvaliable.Raise(info.param);
}

void MOXBridge::OnAdComplete(const CallBackInfo& info) {
  if (!IsReward(info.type)) return;
  // Both flags change before the event is raised, so a handler that asks for the next video at
  // once keeps the new pending mark set by ShowRewardVideo.
  isComplete = true;
  isRequestReward = false;
  RewardCompleteCallBack.Raise(info.param);
}

void MOXBridge::OnAdClose(const CallBackInfo& info) {
  if (info.type == kNativeBannerCode) {
    // The close that follows a rewarded completion belongs to that video, not to a banner.
    if (isComplete) {
      // One completion swallows one close: after a "40" completion the first "60" close ends here
      // and the second is raised.
      isComplete = false;
      return;
    }
    NativeBannerCloseCallBack.Raise(info.param);
  } else if (info.type == kNativePatchCode) {
    NativePatchCloseCallBack.Raise(info.param);
  } else if (IsNativeInterstitial(info.type)) {
    NativeInterstitialCloseCallBack.Raise(info.param);
  } else if (info.type == kInterstitialCode) {
    InterstitialCloseCallBack.Raise(info.param);
  }
}

// For kinds other than rewarded videos a failure raises the same event as a close, so whoever
// waits for an interstitial to close goes on even when it never appeared.
void MOXBridge::OnAdFailed(const CallBackInfo& info) {
  if (IsReward(info.type)) {
    // A completion clears this mark, so a failure reported after it shows the player nothing.
    if (!isRequestReward) return;
    const bool english = world().device().systemLanguage == "English";
    // Only "English" gets the English text; each other system language gets the Chinese one.
    ShowToast.Raise(english ? "Advertisement request failed" : "广告加载失败");
    RewardFailCallBack.Raise(info.param);
  } else if (info.type == kNativeBannerCode) {
    NativeBannerCloseCallBack.Raise(info.param);
  } else if (info.type == kNativePatchCode) {
    NativePatchCloseCallBack.Raise(info.param);
  } else if (IsNativeInterstitial(info.type)) {
    NativeInterstitialCloseCallBack.Raise(info.param);
  } else if (info.type == kInterstitialCode) {
    InterstitialCloseCallBack.Raise(info.param);
  }
}

// ---- outbound

void MOXBridge::Call(std::string_view method, std::vector<engine::NativeArg> args) {
  // The lock keeps the layer alive for the length of the call; with no layer the call is dropped
  // without a log line.
  if (const std::shared_ptr<engine::NativeLayer> layer = ao.lock()) layer->Call(method, std::move(args));
}

// Each init method passes through here, so the order of the four arguments is written down once.
void MOXBridge::InitCall(std::string_view method, const std::string& adId, const std::string& openId,
                         std::int32_t param, std::int32_t limit) {
  Call(method, {adId, openId, param, limit});
}

// Show and close calls send only the handle, so the ad id, open id and limit reach the native
// layer solely through the init calls.
void MOXBridge::InitBanner(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit) {
  InitCall("initBanner", adId, openId, param, limit);
}
void MOXBridge::ShowBanner(std::int32_t param) { Call("showBanner", {param}); }
void MOXBridge::CloseBanner(std::int32_t param) { Call("closeBanner", {param}); }

void MOXBridge::InitInterstitialAd(const std::string& adId, const std::string& openId, std::int32_t param,
                                   std::int32_t limit) {
  InitCall("initInterstitialAd", adId, openId, param, limit);
}
void MOXBridge::ShowInterstitialAd(std::int32_t param) { Call("showInterstitialAd", {param}); }

void MOXBridge::InitRewardVideo(const std::string& adId, const std::string& openId, std::int32_t param,
                                std::int32_t limit) {
  InitCall("initRewardVideo", adId, openId, param, limit);
}
void MOXBridge::ShowRewardVideo(std::int32_t param) {
  // The mark is set before the call, so a failure reported while the call is still running already
  // counts as requested.
  isRequestReward = true;
  Call("showRewardVideo", {param});
}

void MOXBridge::InitNativeBanner(const std::string& adId, const std::string& openId, std::int32_t param,
                                 std::int32_t limit) {
  InitCall("initNativeBanner", adId, openId, param, limit);
}
void MOXBridge::ShowNativeBanner(std::int32_t param) { Call("showNativeBanner", {param}); }
void MOXBridge::CloseNativeBanner(std::int32_t param) { Call("closeNativeBanner", {param}); }

void MOXBridge::InitNativeInterstitialAd(const std::string& adId, const std::string& openId, std::int32_t param,
                                         std::int32_t limit) {
  InitCall("initNativeInterstitialAd", adId, openId, param, limit);
}
void MOXBridge::ShowNativeInterstitialAd(std::int32_t param) { Call("showNativeInterstitialAd", {param}); }
void MOXBridge::CloseNativeInterstitialAd(std::int32_t param) { Call("closeNativeInterstitialAd", {param}); }

void MOXBridge::InitNativePatch(const std::string& adId, const std::string& openId, std::int32_t param,
                                std::int32_t limit) {
  InitCall("initNativePatch", adId, openId, param, limit);
}
void MOXBridge::ShowNativePatch(std::int32_t param) { Call("showNativePatch", {param}); }
void MOXBridge::CloseNativePatch(std::int32_t param) { Call("closeNativePatch", {param}); }

void MOXBridge::InitSpecAd(const std::string& adId, const std::string& openId, std::int32_t param, std::int32_t limit) {
  InitCall("initSpecAd", adId, openId, param, limit);
}
void MOXBridge::ShowSpecAd(std::int32_t param) { Call("showSpecAd", {param}); }

void MOXBridge::InitFullVideo(const std::string& adId, const std::string& openId, std::int32_t param,
                              std::int32_t limit) {
  InitCall("initFullVideo", adId, openId, param, limit);
}
void MOXBridge::ShowFullVideo(std::int32_t param) { Call("showFullVideo", {param}); }

void MOXBridge::InitFallsBanner(const std::string& adId, std::int32_t param, std::int32_t limit) {
  InitCall("initWaterFallBannerAd", adId, "", param, limit);
}
void MOXBridge::ShowFallsBanner(std::int32_t param) { Call("showWaterFallBannerAd", {param}); }
void MOXBridge::CloseFallsBanner(std::int32_t param) {
  engine::LogDebug("关闭banner");
  Call("closeWaterFallBannerAd", {param});
}

void MOXBridge::InitFallsInterstitial(const std::string& adId, std::int32_t param, std::int32_t limit) {
  InitCall("initWaterFallInterstitialAd", adId, "", param, limit);
}
void MOXBridge::ShowFallsInterstitial(std::int32_t param) { Call("showWaterFallInterstitialAd", {param}); }

void MOXBridge::InitFallsRewardVideo(const std::string& adId, std::int32_t param, std::int32_t limit) {
  InitCall("initWaterFallRewardAd", adId, "", param, limit);
}
void MOXBridge::ShowFallsRewardVideo(std::int32_t param) { Call("showWaterFallRewardAd", {param}); }

// In ShowAdType this kind appears as showFallsFloat and closeFallsFloat, which Perform maps to the
// two icon calls below.
void MOXBridge::InitFallsFloatIconAd(const std::string& adId, std::int32_t param, std::int32_t limit) {
  InitCall("initWaterFallFloatIconAd", adId, "", param, limit);
}
void MOXBridge::ShowFallsIcon(std::int32_t param) { Call("showWaterFallFloatIconAd", {param}); }
void MOXBridge::CloseFallsIcon(std::int32_t param) { Call("closeWaterFallFloatIconAd", {param}); }

void MOXBridge::InitFallsPatch(const std::string& adId, std::int32_t param, std::int32_t limit) {
  InitCall("initWaterFallPatchAd", adId, "", param, limit);
}
void MOXBridge::ShowFallsPatch(std::int32_t param) { Call("showWaterFallPatchAd", {param}); }
void MOXBridge::CloseFallsPatch(std::int32_t param) { Call("closeWaterFallPatchAd", {param}); }

void MOXBridge::OnQuitGame() { Call("onQuitGame", {}); }

void MOXBridge::MoreGame() { Call("jump", {std::int32_t{3}}); }

// The lower-case param is the nested struct here, not a placement handle as in the other methods.
MOXBridge::param MOXBridge::getWaterFallSetting(std::int32_t type) {
  param setting;
  // One lock covers both reads, so the two texts come from the same layer.
  if (const std::shared_ptr<engine::NativeLayer> layer = ao.lock()) {
    // The first argument picks the field, 0 for the ad id and 1 for the open id, and the second is
    // the type asked for: type 2 sends (0, 2) and then (1, 2).
    setting.adid = layer->CallForText("getWaterFallSetting", {std::int32_t{0}, type});
    setting.openid = layer->CallForText("getWaterFallSetting", {std::int32_t{1}, type});
  }
  return setting;
}

}  // namespace tc
