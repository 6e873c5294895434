#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ads/align_ad_type.h"
#include "ads/channel.h"
#include "ads/init_ad_type.h"

namespace tc {

// One placement of one channel, as authored: the native ad unit, the keys under which the game
// asks for it and the rules that decide whether a request is honoured. The defaults are those
// of a newly created asset. Time fields are whole seconds.
struct AdData {
  Channel channel = Channel::NONE;
  InitAdType adType = InitAdType::initNativeBanner;
  std::string showKey;
  std::string closeKey;
  std::string openId;
  std::int32_t param = 0;
  std::int32_t limit = -1;
  std::string style;
  // Nothing when the asset names no ad unit at all (null); such a placement is skipped at start-up.
  std::optional<std::string> adId = "";
  std::string testAdId;
  bool isFirst = true;
  bool isInterval = false;
  std::int32_t interval = 0;
  bool stopInterval = false;
  bool isPause = false;
  bool isCD = false;
  std::int32_t CDTime = 0;
  bool stopCDTime = false;
  bool isDealyTime = false;
  std::int32_t delayTime = 0;
  bool isRefresh = false;
  std::int32_t refreshTime = 0;
  bool isRemoveKey = false;
  std::string removeKey;
  bool isBannerRefreshForScene = false;
  std::string sceneName;
  std::string height;
  std::string width;
  AlignAdType alignAdType = AlignAdType::TOP_LEFT;
  std::string top;
  std::string left;
  std::string bottom;
  std::string right;

  bool operator==(const AdData&) const = default;
};

}  // namespace tc
