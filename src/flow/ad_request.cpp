/*
 * Reports each ad or banner request to the play trace, then hands it to the ad kit; rewarded
 * videos take the same RequestAd path.
 */
#include "flow/ad_request.h"

#include <utility>

#include "ads/mox_global.h"
#include "flow/core/play_trace.h"

namespace tc {

void RequestAd(const std::string& key, AdCallback callBack) {
  PlayTrace::Emit("ad", {{"key", key}});
  if (callBack) {
    // The wrapper owns the key and the callback, so both outlive this call; an empty callback
    // stays unwrapped.
    callBack = [key, inner = std::move(callBack)] {
      PlayTrace::Emit("ad", {{"key", key}, {"callback", true}});
      inner();
    };
  }
  MOXGlobal::StartAds().CallAds(key, std::move(callBack), {});
}

void SwitchBanner(const std::string& key, bool isShow) {
  PlayTrace::Emit("banner", {{"key", key}, {"show", isShow}});
  MOXGlobal::StartAds().CallRefreshBanner(key, isShow);
}

void WatchRewardedVideo(RewardPayout payout) {
  RequestAd("video", [payout = std::move(payout)] {
    if (payout()) MOXGlobal::ShowToast(kRewardToast);
  });
}

}  // namespace tc
