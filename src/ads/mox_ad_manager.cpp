#include "ads/mox_ad_manager.h"

#include <algorithm>

#include "ads/mox_bridge.h"
#include "ads/mox_config.h"
#include "ads/mox_log.h"
#include "platform/core/world.h"
#include "services/mox_tools.h"

namespace tc {

void MOXAdManager::RegisterTemplate(engine::World& world, const MOXAdEditor& adEditor) {
  // The settings are captured by value, so the template does not depend on the caller's object
  // staying alive.
  world.RegisterTemplate(std::string(kTemplateName), [adEditor](engine::GameObject& root) {
    root.AddComponent<MOXAdManager>().adEditor = adEditor;
  });
}

void MOXAdManager::Awake() {
  if (isLoad) {
    world().Destroy(gameObject());
    return;
  }
  isLoad = true;
  world().DontDestroyOnLoad(gameObject());

  const MOXAdEditor settings = adEditor;
  channel = settings.channel;
  isRefresh = settings.isRefresh;
  setBannerIntervalTime = settings.setBannerIntervalTime;
  isTest = settings.isTest;
  testAds = settings.testAds;
  isLog = settings.isLog;
  pauseLimitSeconds = settings.pauseLimitSeconds;
  settingsLoaded = settings.settingsLoaded;

  ShowLog("current version " + std::string(MOXConfig::Version));

  moxBridge = world().Instantiate(MOXBridge::kTemplateName).GetComponent<MOXBridge>();
  moxBridge->isLog = isLog;
  moxBridge->ShowToast.Subscribe<&MOXAdManager::ShowToast>(*this);

  moxToolsObj = world().Instantiate(MOXTools::kTemplateName).ref();
  if (auto* tools = moxToolsObj->GetComponent<MOXTools>()) {
    tools->channel = channel;
    tools->switchService = SwitchServiceSettings{settings.switchHost, settings.switchCaFile,
                                                 settings.switchConnectSeconds, settings.switchTimeoutSeconds,
                                                 static_cast<std::size_t>(std::max(0, settings.switchMaxBodyBytes))};
    for (const std::string& msg : msgArr) tools->ShowToast(msg, kToastFontSize);
  }

  moxBridge->RewardCompleteCallBack.Subscribe<&MOXAdManager::RewardVideo>(*this);
  moxBridge->RewardFailCallBack.Subscribe<&MOXAdManager::RewardFailVideo>(*this);
  moxBridge->NativeInterstitialCloseCallBack.Subscribe<&MOXAdManager::NativeInterstitialClose>(*this);
  moxBridge->NativeBannerCloseCallBack.Subscribe<&MOXAdManager::NativeBannerClose>(*this);
  moxBridge->NativePatchCloseCallBack.Subscribe<&MOXAdManager::NativePatchClose>(*this);
  moxBridge->InterstitialCloseCallBack.Subscribe<&MOXAdManager::InterstitialClose>(*this);
  moxBridge->IsRewardAdAvaliable.Subscribe<&MOXAdManager::RewardIsReady>(*this);

  // The placeholder interstitial reports its close by message, as the native side would.
  OnMessage("NativeInterstitialClose", [this](const std::string& param) { NativeInterstitialClose(param); });

  InitAdParam();

  world().sceneLoaded.Subscribe<&MOXAdManager::OnSceneLoaded>(*this);
}

void MOXAdManager::OnSceneLoaded(const std::string& sceneName) {
  if (!isRefresh) return;
  // The switch changes bannerParam but never the list, so the walk is safe.
  for (const Record& banner : sceneBanners)
    if (banner->sceneName == sceneName) ShowBannerAble(banner->key, true);
}

// The order matters: cool-downs drop before AdRefreshPool makes requests that are checked against
// them, and overdue pauses end before PauseCheck would hold game time for another frame.
void MOXAdManager::Update() {
  Subtraction();
  EndOverduePauses();
  PauseCheck();
  AdRefreshPool();

  const engine::Input& input = world().input();
  if (input.KeyWentDown(engine::Key::Backspace) || input.KeyWentDown(engine::Key::Escape)) moxBridge->OnQuitGame();

  // Unscaled time keeps the banner period running while a pause holds game time at zero. The timer
  // restarts from zero even when no banner is on, and any overshoot is dropped: with a period of
  // 30, reaching 30.02 starts again at 0.
  timer += world().time().unscaledDeltaTime;
  if (isRefresh && timer >= setBannerIntervalTime) {
    timer = 0.0f;
    if (showBannerAble.second && bannerParam) RequestAd(bannerParam, bannerParam->param, {});
  }
}

void MOXAdManager::ShowLog(std::string_view msg) const { MOXLog(isLog, msg); }

// Requires adId to hold a value, since it is dereferenced unchecked. On a match, the asset's param
// is overwritten with the earlier handle: if two matching assets carry 5 and 9, the second ends up
// with 5 and nothing is sent.
void MOXAdManager::InitialiseOnNativeSide(AdData& ad) {
  // These three formats are sent every time, even for a repeated ad id. The float and patch
  // waterfall formats still go through the sharing check.
  const bool waterfall = ad.adType == InitAdType::initFallsBanner || ad.adType == InitAdType::initFallsInterstitial ||
                         ad.adType == InitAdType::initFallsRewardVideo;
  if (!waterfall) {
    const auto earlier = adInitPool.find(*ad.adId);
    if (earlier != adInitPool.end() && earlier->second.adType == ad.adType && earlier->second.openId == ad.openId) {
      ad.param = earlier->second.param;
      return;
    }
  }
  InitAd(ad.adType, *ad.adId, ad.openId, ad.param, ad.limit, ad.style);
}

void MOXAdManager::InitAd(InitAdType adType, const std::string& adId, const std::string& openId, std::int32_t param,
                          std::int32_t limit, const std::string& style) {
  // Keeps one entry per ad id, replacing the last, so an asset is compared only with the latest
  // initialisation of its id. Formats X, Y, X under one id therefore initialise three times.
  adInitPool[adId] = Ads{param, adType, openId};
  // For ad id "12" this gives "12" on P_4399 and "templet_12" on the other channels.
  const std::string templateId = channel == Channel::P_4399 ? adId : "templet_" + adId;
  MOXBridge& bridge = *moxBridge;
  switch (adType) {
    case InitAdType::initBanner: bridge.InitBanner(adId, openId, param, limit); break;
    case InitAdType::initInterstitialAd: bridge.InitInterstitialAd(adId, openId, param, limit); break;
    case InitAdType::initNativeBanner:
      // The style is part of the native id: style "2" with ad id "77" gives "NativeBanner2_77",
      // and an empty style gives "NativeBanner_77".
      bridge.InitNativeBanner("NativeBanner" + style + "_" + adId, openId, param, limit);
      break;
    case InitAdType::initNativeInterstitialAd:
      bridge.InitNativeInterstitialAd("NativeStyle" + style + "_" + adId, openId, param, limit);
      break;
    case InitAdType::initRewardVideo: bridge.InitRewardVideo(adId, openId, param, limit); break;
    case InitAdType::initNativeInterstitialTemplate:
      bridge.InitNativeInterstitialAd(templateId, openId, param, limit);
      break;
    case InitAdType::initNativeBannerTemplate: bridge.InitNativeBanner(templateId, openId, param, limit); break;
    case InitAdType::initInterstitialVideoAd: bridge.InitInterstitialAd("video_" + adId, openId, param, limit); break;
    // The waterfall calls take no open id, although adInitPool still records it for the sharing
    // check.
    case InitAdType::initFallsBanner: bridge.InitFallsBanner(adId, param, limit); break;
    case InitAdType::initFallsInterstitial: bridge.InitFallsInterstitial(adId, param, limit); break;
    case InitAdType::initFallsRewardVideo: bridge.InitFallsRewardVideo(adId, param, limit); break;
    case InitAdType::initFallsFloat: bridge.InitFallsFloatIconAd(adId, param, limit); break;
    case InitAdType::initFallsPatch: bridge.InitFallsPatch(adId, param, limit); break;
    // Recorded above, but these formats have nothing to initialise natively.
    case InitAdType::initNativePatch:
    case InitAdType::initIcon:
    case InitAdType::initFullVideo: break;
  }
}

}  // namespace tc
