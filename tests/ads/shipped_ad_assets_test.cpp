/*
 * Loads the ad assets and the settings file that ship with the game and checks them as data,
 * without starting the manager. For each channel it makes sure that the keys the game asks for
 * exist and that the rules attached to them can work. An edit to an asset that breaks one of these
 * rules fails here, with the channel and show key in the trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/ad_asset_loader.h"
#include "platform/core/log.h"

namespace tc {
namespace {

// A type that is not listed counts as no interstitial, so a new interstitial format has to be
// added here before its assets may pause the game.
bool IsInterstitial(InitAdType type) {
  switch (type) {
    case InitAdType::initInterstitialAd:
    case InitAdType::initNativeInterstitialAd:
    case InitAdType::initNativeInterstitialTemplate:
    case InitAdType::initInterstitialVideoAd:
    case InitAdType::initFallsInterstitial:
      return true;
    default:
      return false;
  }
}

// Returns the first match, or null. The pointer leads into the vector, so it is valid only while
// that vector lives unchanged.
const AdData* WithShowKey(const std::vector<AdData>& assets, const std::string& key) {
  const auto it = std::find_if(assets.begin(), assets.end(), [&](const AdData& a) { return a.showKey == key; });
  return it == assets.end() ? nullptr : &*it;
}

TEST(ShippedAdAssetsTest, EveryChannelDefinesTheGamesKeysWithSensibleRules) {
  const AdAssetLoader loader{engine::Resources()};
  // Walks the channels by number, so a channel with a value above 7 is checked only once this
  // limit is raised.
  for (std::int32_t value = 0; value <= 7; ++value) {
    const auto channel = static_cast<Channel>(value);
    SCOPED_TRACE(NameOf(channel));
    engine::LogCapture log;
    const std::vector<AdData> assets = loader.LoadChannel(channel);
    EXPECT_THAT(log.lines(), testing::IsEmpty());

    for (const char* key : {"ban", "flo", "nat", "pat", "video"}) EXPECT_NE(WithShowKey(assets, key), nullptr) << key;
    // Leaving the level's end screen takes the patch down.
    const AdData* pat = WithShowKey(assets, "pat");
    ASSERT_TRUE(pat);
    EXPECT_EQ(pat->closeKey, "cpat");
    const AdData* video = WithShowKey(assets, "video");
    const AdData* nat = WithShowKey(assets, "nat");
    ASSERT_TRUE(video && nat);
    EXPECT_TRUE(video->adType == InitAdType::initRewardVideo || video->adType == InitAdType::initFallsRewardVideo);
    EXPECT_TRUE(IsInterstitial(nat->adType));
    EXPECT_TRUE(nat->isCD);
    EXPECT_GT(nat->CDTime, 0);

    std::set<std::int32_t> handles;
    for (const AdData& asset : assets) {
      SCOPED_TRACE(asset.showKey);
      // Only an interstitial's close report ends a pause.
      EXPECT_TRUE(!asset.isPause || IsInterstitial(asset.adType));
      // An interval of 1 already means every second request, so 0 would hold nothing back.
      EXPECT_TRUE(!asset.isInterval || asset.interval >= 1);
      // An absent ad id is treated like an empty one, and both fail.
      EXPECT_FALSE(asset.adId.value_or("").empty());
      EXPECT_NE(asset.param, 0);
      handles.insert(asset.param);
    }
    // The set drops duplicates, so the sizes agree only if all handles differ. Two assets with the
    // same handle could not be told apart in a native report.
    EXPECT_EQ(handles.size(), assets.size());
  }
}

TEST(ShippedAdAssetsTest, TheSettingsFileLoads) {
  engine::LogCapture log;
  std::string error;
  const std::optional<MOXAdEditor> settings = AdAssetLoader{engine::Resources()}.LoadSettings(error);
  // Stops here with the loader's message, since the next check dereferences the settings.
  ASSERT_TRUE(settings) << error;
  EXPECT_TRUE(settings->isRefresh);
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace tc
