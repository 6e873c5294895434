#pragma once
#include <string>

#include "ads/ad_callback.h"

namespace tc {

// A chainable request object of the facade: each operation returns the same object.
class MOXResolve {
 public:
  // Asks for the advertisement of the key; callBack runs when it pays off (at once without ad
  // platform). failCallBack is never called.
  MOXResolve& CallAds(const std::string& key, AdCallback callBack = {}, AdCallback failCallBack = {});
  // Switches the banner of the key on or off.
  MOXResolve& CallRefreshBanner(const std::string& key, bool isShow);
};

}  // namespace tc
