#include <charconv>
#include <optional>

#include "ads/mox_ad_manager.h"
#include "ads/mox_bridge.h"
#include "platform/core/world.h"
#include "services/mox_tools.h"

namespace tc {

namespace {

// A report's handle: the whole text as a decimal 32-bit integer, or nothing.
std::optional<std::int32_t> ParseHandle(const std::string& param) {
  std::int32_t handle = 0;
  const char* end = param.data() + param.size();
  const auto [stop, error] = std::from_chars(param.data(), end, handle);
  // The parse must consume the whole text: "12a" stops at the "a" and "2147483648" overflows, so
  // both give nothing.
  if (error != std::errc() || stop != end || param.empty()) return std::nullopt;
  return handle;
}

}  // namespace

void MOXAdManager::ShowRewardVideo(std::int32_t param, AdCallback callBack, bool isFalls, AdCallback failCallBack) {
  if (isFalls) moxBridge->ShowFallsRewardVideo(param);
  else moxBridge->ShowRewardVideo(param);
  rewardCompleteDict[param] = std::move(callBack);
  rewardFailDict[param] = std::move(failCallBack);
}

void MOXAdManager::RewardVideo(const std::string& param) {
  const std::optional<std::int32_t> handle = ParseHandle(param);
  if (!handle) return;
  const auto entry = rewardCompleteDict.find(*handle);
  if (entry == rewardCompleteDict.end()) return;
  // Forget the entry before paying, so a callback that requests again parks a fresh one.
  const AdCallback callBack = std::move(entry->second);
  rewardCompleteDict.erase(entry);
  // A watched video can no longer fail.
  rewardFailDict.erase(*handle);
  if (callBack) callBack();
}

void MOXAdManager::RewardIsReady(const std::string& param) {
  if (const std::optional<std::int32_t> handle = ParseHandle(param)) rewardReadyDict[*handle] = true;
}

void MOXAdManager::RewardFailVideo(const std::string& param) {
  const std::optional<std::int32_t> handle = ParseHandle(param);
  if (!handle) return;
  const auto entry = rewardFailDict.find(*handle);
  if (entry == rewardFailDict.end() || !entry->second) return;
  const AdCallback failCallBack = std::move(entry->second);
  rewardFailDict.erase(entry);
  // The ready mark drops before the callback runs, so a callback that asks IsRewardAdAvaliable
  // about this placement already gets false.
  rewardReadyDict[*handle] = false;
  failCallBack();
}

bool MOXAdManager::IsRewardAdAvaliable(const std::string& key) const {
  const Record record = SearchAdParam(key);
  if (!record) return false;
  const auto ready = rewardReadyDict.find(record->param);
  return ready != rewardReadyDict.end() && ready->second;
}

void MOXAdManager::RunCloseCallbacks(std::map<std::int32_t, AdCallback>& closeDict,
                                     std::map<std::int32_t, AdCallback>& pauseDict, const std::string& param) {
  const std::optional<std::int32_t> handle = ParseHandle(param);
  if (!handle) return;
  // The caller's callback runs while game time is still held; the resume action releases it.
  if (const auto close = closeDict.find(*handle); close != closeDict.end() && close->second) {
    const AdCallback callBack = std::move(close->second);
    closeDict.erase(close);
    callBack();
  }
  // A request the callback made through ShowAD is performed in a later frame, so this entry still
  // belongs to the advertisement just closed.
  if (const auto resume = pauseDict.find(*handle); resume != pauseDict.end() && resume->second) {
    const AdCallback resumeAction = std::move(resume->second);
    pauseDict.erase(resume);
    resumeAction();
  }
}

void MOXAdManager::InterstitialClose(const std::string& param) {
  RunCloseCallbacks(interstitialCloseDict, interstitialClosePauseDict, param);
}

// Waterfall interstitials end here too: Perform parks their callbacks in the same two maps.
void MOXAdManager::NativeInterstitialClose(const std::string& param) {
  RunCloseCallbacks(nativeInterstitialCloseDict, nativeInterstitialClosePauseDict, param);
}

void MOXAdManager::NativeBannerClose(const std::string& /*param*/) {}

void MOXAdManager::NativePatchClose(const std::string& /*param*/) {}

void MOXAdManager::ShowToast(const std::string& msg) {
  engine::GameObject* tools = moxToolsObj.get();
  MOXTools* service = tools ? tools->GetComponent<MOXTools>() : nullptr;
  if (!service) {
    // Without the tools object or its MOXTools component the message is kept in msgArr, in order
    // of arrival.
    msgArr.push_back(msg);
    return;
  }
  service->ShowToast(msg, kToastFontSize);
}

void MOXAdManager::ShowMoreGame() { moxBridge->MoreGame(); }

}  // namespace tc
