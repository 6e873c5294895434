/*
 * Passes each chained request to the manager found at that moment; without one the request is
 * dropped, yet the chain can still continue.
 */
#include "ads/mox_resolve.h"

#include "ads/mox_ad_manager.h"
#include "ads/mox_global.h"

namespace tc {

MOXResolve& MOXResolve::CallAds(const std::string& key, AdCallback callBack, AdCallback failCallBack) {
  if (MOXAdManager* manager = MOXGlobal::Manager()) manager->ShowAD(key, std::move(callBack), std::move(failCallBack));
  return *this;
}

MOXResolve& MOXResolve::CallRefreshBanner(const std::string& key, bool isShow) {
  if (MOXAdManager* manager = MOXGlobal::Manager()) manager->ShowBannerAble(key, isShow);
  return *this;
}

}  // namespace tc
