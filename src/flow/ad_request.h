#pragma once
#include <functional>
#include <string>

#include "ads/ad_callback.h"

namespace tc {

// The toast of every rewarded action.
inline constexpr const char* kRewardToast = "奖励发放";

// Asks the ad kit for the advertisement of the key. The request, and the callback when it runs,
// are reported to the play trace.
void RequestAd(const std::string& key, AdCallback callBack = {}, AdCallback failCallBack = {});

// Switches the banner of the key on or off, reported to the play trace.
void SwitchBanner(const std::string& key, bool isShow);

// Pays out a watched video; answers whether anything was paid (a reward whose screen has gone
// since is dropped).
using RewardPayout = std::function<bool()>;

// Plays the rewarded video "video"; only when it is watched to the end the payout runs, and the
// toast "奖励发放" shows when it paid. While an earlier request waits for its report, a press is
// ignored, so that request is paid exactly once.
void WatchRewardedVideo(RewardPayout payout);
// No rewarded request waits any more (a fresh run of the game).
void ForgetPendingReward();

}  // namespace tc
