#include "flow/ad_request.h"

#include <optional>
#include <utility>

#include "ads/mox_global.h"
#include "flow/core/play_trace.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace tc {
namespace {

// A video that never reports back (closed early on the device, say) frees the reward buttons
// after this many real seconds: longer than any rewarded video plays.
constexpr double kLongestRewardWait = 90.0;

// The rewarded request waiting for its report: the real time it was made, and its number, so that
// a late report of an older request does not end a newer wait.
struct PendingReward {
  double since = 0.0;
  long number = 0;
};
std::optional<PendingReward> pendingReward;
long lastRewardNumber = 0;

void EndRewardWait(long number) {
  if (pendingReward && pendingReward->number == number) pendingReward.reset();
}

}  // namespace

void RequestAd(const std::string& key, AdCallback callBack, AdCallback failCallBack) {
  PlayTrace::Emit("ad", {{"key", key}});
  if (callBack) {
    callBack = [key, inner = std::move(callBack)] {
      PlayTrace::Emit("ad", {{"key", key}, {"callback", true}});
      inner();
    };
  }
  MOXGlobal::StartAds().CallAds(key, std::move(callBack), std::move(failCallBack));
}

void SwitchBanner(const std::string& key, bool isShow) {
  PlayTrace::Emit("banner", {{"key", key}, {"show", isShow}});
  MOXGlobal::StartAds().CallRefreshBanner(key, isShow);
}

void WatchRewardedVideo(RewardPayout payout) {
  const double now = engine::World::Current().time().unscaledTime;
  // Every reward button asks for the same placement, whose one parked callback a second request
  // would replace: the first reward would be lost.
  if (pendingReward && now - pendingReward->since < kLongestRewardWait) {
    engine::LogDebug("rewarded video already requested: press ignored");
    return;
  }
  const long number = ++lastRewardNumber;
  pendingReward = PendingReward{now, number};
  RequestAd(
      "video",
      [number, payout = std::move(payout)] {
        EndRewardWait(number);
        if (payout()) MOXGlobal::ShowToast(kRewardToast);
      },
      [number] { EndRewardWait(number); });
}

void ForgetPendingReward() { pendingReward.reset(); }

}  // namespace tc
