#include <optional>
#include <sstream>
#include <utility>

#include "ads/mox_ad_manager.h"
#include "ads/mox_bridge.h"
#include "ads/mox_test_ads.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace tc {

namespace {

// Seconds in the ordinary decimal form of the log lines ("20", "19.5").
std::string DecimalText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// The kinds whose close report ends a game pause.
bool IsInterstitialKind(ShowAdType type) {
  // This list has to match the cases of Perform that call ParkResume: a kind listed here but not
  // parked there would hold the game until EndOverduePauses gives up on it.
  switch (type) {
    case ShowAdType::showInterstitialAd:
    case ShowAdType::showInterstitialVideoAd:
    case ShowAdType::showNativeInterstitialAd:
    case ShowAdType::showNativeInterstitialTemplate:
    case ShowAdType::showFallsInterstitial: return true;
    default: return false;
  }
}

}  // namespace

void MOXAdManager::ShowAD(const std::string& key, AdCallback callBack, AdCallback failCallBack) {
  if (channel == Channel::NONE) {
    // Defaults standing in for unread settings are no build without ad platform: a reward granted
    // here would be a reward for nothing.
    if (!settingsLoaded) {
      ShowLog("kit settings not loaded: " + key + " refused");
      if (failCallBack) failCallBack();
      return;
    }
    if (callBack) callBack();
    return;
  }
  ShowAdData(key, std::move(callBack), std::move(failCallBack));
}

void MOXAdManager::ShowAdData(const std::string& key, AdCallback callBack, AdCallback failCallBack) {
  // Whatever the rules hold back never reports from the native side, so the caller learns it here.
  const auto heldBack = [&failCallBack] {
    if (failCallBack) failCallBack();
  };
  Record rec;
  if (const Record* working = adParamPool.find(key)) {
    rec = *working;
  } else {
    rec = SearchAdParam(key);
    if (!rec) {
      ShowLog("error!!!!! the key is null");
      heldBack();
      return;
    }
    adParamPool.set(key, rec);
    rec->key = key;
  }

  if (rec->isClose) {
    StartRoutine(DelayTimeAd(0.0f, rec, std::move(callBack), std::move(failCallBack)));
    return;
  }

  if (rec->isRefresh && !adRefreshPool.contains(key)) adRefreshPool.set(key, static_cast<float>(rec->refreshTime));

  if (!rec->isFirst) {
    ShowLog("lock for first");
    rec->isFirst = true;
    if (rec->isInterval) {
      ShowLog("lock!!! , number of intervals - 1.");
      if (!intervalPool.contains(key)) intervalPool.set(key, rec->interval - 1);
    }
    if (rec->isCD) {
      ShowLog("lock!!!，open timekeeper");
      CDTimePool.set(rec->key, static_cast<float>(rec->CDTime));
    }
    heldBack();
    return;
  }

  const float delay = rec->isDealyTime ? static_cast<float>(rec->delayTime) : 0.0f;
  if (rec->isInterval) {
    if (std::int32_t* skipsLeft = intervalPool.find(key)) {
      if (*skipsLeft != 0) {
        ShowLog("lock!!! , number of intervals - 1.");
        *skipsLeft -= 1;
        heldBack();
        return;
      }
      ShowLog("unlock!!! , show advertisement.");
      if (rec->stopInterval) rec->isInterval = false;
    }
    StartRoutine(DelayTimeAd(delay, rec, std::move(callBack), std::move(failCallBack)));
    intervalPool.set(key, rec->interval);
    return;
  }
  StartRoutine(DelayTimeAd(delay, rec, std::move(callBack), std::move(failCallBack)));
}

engine::Routine MOXAdManager::DelayTimeAd(float time, Record showAdData, AdCallback callBack, AdCallback failCallBack) {
  // Even without delay the request is made in a later frame, never inside the caller's call.
  co_await engine::WaitSeconds{time};
  RequestAd(showAdData, showAdData->param, std::move(callBack), std::move(failCallBack));
}

void MOXAdManager::RequestAd(const Record& adShow, std::int32_t param, AdCallback callBack, AdCallback failCallBack) {
  if (!adShow) {
    ShowLog("error !!!!!! request losed");
    return;
  }
  AdCallback resumeAction;
  if (!adShow->isClose) {
    std::optional<std::uint64_t> opened;
    // Only an interstitial's close report ends a pause, so other kinds never start one.
    if (adShow->isPause && IsInterstitialKind(adShow->showAdType)) {
      ShowLog("game pause");
      resumeAction = OpenPause(param);
      opened = lastPause;
    }
    if (adShow->isCD) {
      if (float* left = CDTimePool.find(adShow->key)) {
        if (*left > 0.0f) {
          ShowLog("存在间隔剩余间隔" + DecimalText(*left) + "秒");
          // Not shown, so not paused: the pause is withdrawn without resuming anything.
          if (opened) openPauses.erase(*opened);
          isPause = !openPauses.empty();
          if (failCallBack) failCallBack();
          return;
        }
        ShowLog("无间隔 ，弹出 ，开始计时");
        *left = static_cast<float>(adShow->CDTime);
        if (adShow->stopCDTime) adShow->isCD = false;
      } else {
        ShowLog("无间隔 ，弹出 ，开始计时");
        CDTimePool.set(adShow->key, static_cast<float>(adShow->CDTime));
      }
    }
  }
  if (adShow->isRemoveKey) adRefreshPool.erase(adShow->removeKey);
  Perform(*adShow, param, std::move(callBack), std::move(failCallBack), std::move(resumeAction));
}

void MOXAdManager::Perform(const MOXShowAD& adShow, std::int32_t param, AdCallback callBack, AdCallback failCallBack,
                           AdCallback resumeAction) {
  MOXBridge& bridge = *moxBridge;
  const bool show = !adShow.isClose;
  switch (adShow.showAdType) {
    case ShowAdType::showBanner: bridge.ShowBanner(param); break;
    case ShowAdType::closeBanner: bridge.CloseBanner(param); break;
    case ShowAdType::showNativeBanner:
    case ShowAdType::showNativeBannerTemplate: bridge.ShowNativeBanner(param); break;
    case ShowAdType::closeNativeBanner:
    case ShowAdType::closeNativeBannerTemplate: bridge.CloseNativeBanner(param); break;
    case ShowAdType::showInterstitialAd:
    case ShowAdType::showInterstitialVideoAd:
      if (!show) break;
      interstitialCloseDict[param] = std::move(callBack);
      ParkResume(interstitialClosePauseDict, param, std::move(resumeAction));
      bridge.ShowInterstitialAd(param);
      break;
    case ShowAdType::showRewardVideo:
      if (show) ShowRewardVideo(param, std::move(callBack), false, std::move(failCallBack));
      break;
    case ShowAdType::showNativeInterstitialAd:
    case ShowAdType::showNativeInterstitialTemplate:
      if (!show) break;
      nativeInterstitialCloseDict[param] = std::move(callBack);
      ParkResume(nativeInterstitialClosePauseDict, param, std::move(resumeAction));
      bridge.ShowNativeInterstitialAd(param);
      break;
    case ShowAdType::showFullVideo:
      if (show) bridge.ShowFullVideo(param);
      break;
    case ShowAdType::showFallsBanner: bridge.ShowFallsBanner(param); break;
    case ShowAdType::closeFallsBanner: bridge.CloseFallsBanner(param); break;
    case ShowAdType::showFallsInterstitial:
      nativeInterstitialCloseDict[param] = std::move(callBack);
      ParkResume(nativeInterstitialClosePauseDict, param, std::move(resumeAction));
      bridge.ShowFallsInterstitial(param);
      break;
    case ShowAdType::showFallsRewardVideo:
      ShowRewardVideo(param, std::move(callBack), true, std::move(failCallBack));
      break;
    case ShowAdType::showFallsFloat: bridge.ShowFallsIcon(param); break;
    case ShowAdType::closeFallsFloat: bridge.CloseFallsIcon(param); break;
    case ShowAdType::showFallsPatch: bridge.ShowFallsPatch(param); break;
    case ShowAdType::closeFallsPatch: bridge.CloseFallsPatch(param); break;
    // Kinds the native side does not show through this kit.
    case ShowAdType::showSplashAd:
    case ShowAdType::showNativePatch:
    case ShowAdType::closeNativePatch:
    case ShowAdType::showIcon:
    case ShowAdType::closeIcon: break;
  }
}

void MOXAdManager::ShowBannerAble(const std::string& key, bool show) {
  showBannerAble = {key, show};
  if (!isRefresh) return;
  Record banner = SearchAdParam(key);
  if (!banner) return;
  if (show) {
    timer = 0.0f;
    if (bannerParam) CloseCurrentBanner();
    bannerParam = std::move(banner);
    // Going straight to RequestAd leaves out the first-request lock, the skip count and the delay;
    // the cooldown still applies.
    RequestAd(bannerParam, bannerParam->param, {});
  } else if (bannerParam) {
    CloseCurrentBanner();
  }
}

void MOXAdManager::CloseCurrentBanner() {
  if (world().device().platform == "Android") {
    // Both native banner kinds close as the close table maps them: a template banner closed with
    // CloseBanner would stay on screen.
    if (bannerParam->showAdType == ShowAdType::showNativeBanner ||
        bannerParam->showAdType == ShowAdType::showNativeBannerTemplate)
      moxBridge->CloseNativeBanner(bannerParam->param);
    else if (bannerParam->showAdType == ShowAdType::showFallsBanner) moxBridge->CloseFallsBanner(bannerParam->param);
    else moxBridge->CloseBanner(bannerParam->param);
  } else if (MOXTestAds* placeholders = world().FindObjectOfType<MOXTestAds>()) {
    world().SendMessage(placeholders->gameObject(), "CloseNativeBanner");
  }
}

void MOXAdManager::Subtraction() {
  // Unscaled time keeps cooldowns running while a pause holds the time scale at 0.
  const float dt = world().time().unscaledDeltaTime;
  for (auto& [key, left] : CDTimePool) left = std::max(0.0f, left - dt);
}

void MOXAdManager::ParkResume(std::map<std::int32_t, AdCallback>& pauseDict, std::int32_t param, AdCallback resumeAction) {
  AdCallback& parked = pauseDict[param];
  // The one close report of the handle will end only the newer pause: the older one ends now (the
  // newer, already open, keeps game time held).
  if (parked) std::exchange(parked, {})();
  parked = std::move(resumeAction);
}

AdCallback MOXAdManager::OpenPause(std::int32_t param) {
  // Only the first pause saves the time scale: a second one would read the 0 set by PauseCheck,
  // and the game would stay frozen after the last pause ended.
  if (openPauses.empty()) timeScaleBeforePause = world().time().timeScale;
  const std::uint64_t pause = ++lastPause;
  openPauses.set(pause, OpenPauseEntry{param, 0.0f});
  isPause = true;
  // The action holds the pause number, not the handle, since one handle can have an older and a
  // newer pause.
  return [this, pause] { EndPause(pause); };
}

void MOXAdManager::EndPause(std::uint64_t pause) {
  // A pause already ended by the time limit is gone from the pool, so a late close report changes
  // nothing.
  if (!openPauses.contains(pause)) return;
  openPauses.erase(pause);
  // Another pausing advertisement still on screen keeps game time held.
  if (!openPauses.empty()) return;
  isPause = false;
  world().time().timeScale = timeScaleBeforePause;
  ShowLog("game resum : timeScale = " + DecimalText(timeScaleBeforePause));
}

void MOXAdManager::EndOverduePauses() {
  const float dt = world().time().unscaledDeltaTime;
  for (const std::uint64_t pause : openPauses.keys()) {
    OpenPauseEntry* entry = openPauses.find(pause);
    if (!entry) continue;
    entry->seconds += dt;
    if (entry->seconds < pauseLimitSeconds) continue;
    ShowLog("no close report for advertisement " + std::to_string(entry->param) + " within " +
            DecimalText(pauseLimitSeconds) + " s: game time released");
    // A frozen game is the player's problem whatever the kit's logging says.
    engine::LogWarning("game time released: an advertisement held it for " + DecimalText(pauseLimitSeconds) + " s");
    EndPause(pause);
  }
}

void MOXAdManager::PauseCheck() {
  // The check repeats on every call, so a time scale set by other code during a pause is put back
  // to 0.
  if (isPause && world().time().timeScale != 0.0f) world().time().timeScale = 0.0f;
}

void MOXAdManager::AdRefreshPool() {
  const float dt = world().time().unscaledDeltaTime;
  for (const std::string& key : adRefreshPool.keys()) {
    float* left = adRefreshPool.find(key);
    if (!left) continue;
    *left -= dt;
    if (*left > 0.0f) continue;
    *left = static_cast<float>(SearchAdParam(key)->refreshTime);
    // A refresh passes the same locks as an ordinary request and carries no callback.
    if (channel != Channel::NONE) ShowAdData(key, {});
  }
}

}  // namespace tc
