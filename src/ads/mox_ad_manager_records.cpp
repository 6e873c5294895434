/*
 * Builds the list of records in which advertisement requests are looked up. The table of the
 * current channel is loaded, each row with an id is initialised on the native side, and the row is
 * split into a close record and a show record, one for each key it has. Both carry the row's
 * handle. Searches give out copies, so a request can change its own record while the list stays as
 * loaded.
 */
#include "ads/ad_asset_loader.h"
#include "ads/mox_ad_manager.h"
#include "ads/mox_editor_tools.h"
#include "platform/core/world.h"

namespace tc {

namespace {

// The role code of a show record; every other value builds a close record.
constexpr std::int32_t kShowRole = 1;
constexpr std::int32_t kCloseRole = 0;

}  // namespace

void MOXAdManager::InitAdParam() {
  ShowLog("current channel:" + NameOf(channel));
  adParam = AdAssetLoader(world().resources()).LoadChannel(channel);
  for (AdData& ad : adParam) {
    // A row without an id is neither initialised nor recorded, so it adds no key for SearchAdParam
    // to find.
    if (!ad.adId) {
      ShowLog("error adid is null");
      continue;
    }
    InitialiseOnNativeSide(ad);
    if (!ad.closeKey.empty()) CreateMOXShowAD(ad, kCloseRole);
    if (!ad.showKey.empty()) CreateMOXShowAD(ad, kShowRole);
  }
}

void MOXAdManager::CreateMOXShowAD(const AdData& ad, std::int32_t type) {
  auto record = std::make_shared<MOXShowAD>();
  record->isClose = type != kShowRole;
  record->key = type == kShowRole ? ad.showKey : ad.closeKey;
  record->showAdType = MOXEditorTools::GetTyep(ad.adType, type);
  record->param = ad.param;
  record->isFirst = ad.isFirst;
  record->isInterval = ad.isInterval;
  record->interval = ad.interval;
  record->stopInterval = ad.stopInterval;
  record->isPause = ad.isPause;
  record->isCD = ad.isCD;
  record->CDTime = ad.CDTime;
  record->stopCDTime = ad.stopCDTime;
  record->isDealyTime = ad.isDealyTime;
  record->delayTime = ad.delayTime;
  record->isRefresh = ad.isRefresh;
  record->refreshTime = ad.refreshTime;
  record->isRemoveKey = ad.isRemoveKey;
  record->removeKey = ad.removeKey;
  record->isBannerRefreshForScene = ad.isBannerRefreshForScene;
  record->sceneName = ad.sceneName;

  if (!record->isClose) {
    if (record->isBannerRefreshForScene) sceneBanners.push_back(record);
  } else if (ad.isRefresh) {
    // Requesting the close key stops the refresh of the show key.
    record->isRemoveKey = true;
    // This replaces any removeKey copied from the row above.
    record->removeKey = ad.showKey;
  }
  // The move empties record, so it has to come after sceneBanners took its share of the same
  // object.
  showAdList.push_back(std::move(record));
}

MOXAdManager::Record MOXAdManager::GetMOXShowAd(const MOXShowAD& ad) { return std::make_shared<MOXShowAD>(ad); }

MOXAdManager::Record MOXAdManager::SearchAdParam(const std::string& key) const {
  // If a key appears twice, the record added first wins.
  for (const Record& record : showAdList)
    if (record->key == key) return GetMOXShowAd(*record);
  return nullptr;
}

}  // namespace tc
