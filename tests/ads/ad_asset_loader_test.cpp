#include "ads/ad_asset_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "ads/asset_identity.h"
#include "platform/core/log.h"

namespace tc {
namespace {

using testing::HasSubstr;

// The fixed file name is what the rejection test looks for in each error.
std::optional<AdAssetFile> Parse(const std::string& text, std::string& error) {
  return AdAssetLoader::ParseAdAsset(text, "nat.json", error);
}

// Only the type is given, so the whole record must equal a fresh AdData. The single checks after
// that pin the default values themselves, which the comparison alone would let change unnoticed.
TEST(AdAssetLoaderTest, AbsentFieldsTakeTheDefaultsOfANewAsset) {
  std::string error;
  const std::optional<AdAssetFile> asset = Parse(R"({"type": "AdData"})", error);
  ASSERT_TRUE(asset) << error;
  EXPECT_EQ(asset->data, AdData{});
  EXPECT_EQ(asset->variantChannel, std::nullopt);
  EXPECT_EQ(asset->data.adType, InitAdType::initNativeBanner);
  EXPECT_EQ(asset->data.limit, -1);
  EXPECT_TRUE(asset->data.isFirst);
  EXPECT_FALSE(asset->data.isInterval || asset->data.isCD || asset->data.isDealyTime || asset->data.isRefresh ||
               asset->data.isPause || asset->data.isRemoveKey || asset->data.isBannerRefreshForScene);
}

// Gives the fields values that differ from the defaults, so that one the parser dropped would show
// up in the comparison.
TEST(AdAssetLoaderTest, ReadsEveryFieldByNameWithEnumerationsByNameOrNumber) {
  std::string error;
  const std::optional<AdAssetFile> asset = Parse(R"({
    "type": "XMData", "channel": "OPPO", "adType": "initRewardVideo", "showKey": "video", "closeKey": "novideo",
    "openId": "o", "param": 12, "limit": 3, "style": "2", "adId": "945", "testAdId": "t", "isFirst": false,
    "isInterval": true, "interval": 2, "stopInterval": true, "isPause": true, "isCD": true, "CDTime": 30,
    "stopCDTime": true, "isDealyTime": true, "delayTime": 3, "isRefresh": true, "refreshTime": 20,
    "isRemoveKey": true, "removeKey": "ban", "isBannerRefreshForScene": true, "sceneName": "Game",
    "height": "150", "width": "1000", "alignAdType": 5, "top": "a", "left": "b", "bottom": "c", "right": "d"})",
                                                 error);
  ASSERT_TRUE(asset) << error;
  // Values go by position, so a field added in the middle of AdData shifts those after it. The
  // alignment was written as the number 5 and has to arrive as BOTTOM_CENTER.
  const AdData expected{Channel::OPPO, InitAdType::initRewardVideo, "video", "novideo", "o", 12, 3, "2", "945", "t",
                        false, true, 2, true, true, true, 30, true, true, 3, true, 20, true, "ban", true, "Game",
                        "150", "1000", AlignAdType::BOTTOM_CENTER, "a", "b", "c", "d"};
  EXPECT_EQ(asset->data, expected);
  // Parsing keeps both channels apart: the authored OPPO stays in the data, while the type XMData
  // yields XIAOMI here. Only loading a folder puts the variant's channel over the authored one.
  EXPECT_EQ(asset->variantChannel, Channel::XIAOMI);

  // The number 4 must give the same enumerator as the name "initRewardVideo" above.
  const std::optional<AdAssetFile> byNumber = Parse(R"({"type": "AdData", "adType": 4, "channel": 7})", error);
  ASSERT_TRUE(byNumber) << error;
  EXPECT_EQ(byNumber->data.adType, InitAdType::initRewardVideo);
  EXPECT_EQ(byNumber->data.channel, Channel::P_4399);
}

struct BadAsset {
  std::string text;
  const char* complaint;  // besides the file's name
};

TEST(AdAssetLoaderTest, RejectsBadAssetsNamingTheFileAndTheField) {
  const BadAsset cases[] = {
      {R"({"type": "AdData",)", "not valid JSON"},
      {R"([1, 2])", "expected a JSON object"},
      {R"({"adId": "945"})", R"(field "type")"},
      {R"({"type": 3})", R"(field "type")"},
      {R"({"type": "FooData"})", R"(found "FooData")"},
      {R"({"type": "AdData", "isCd": true})", R"(unknown field "isCd")"},
      {R"({"type": "AdData", "isCD": "yes"})", R"(field "isCD": expected true or false)"},
      {R"({"type": "AdData", "CDTime": 3.5})", R"(field "CDTime": expected a 32-bit whole number)"},
      {R"({"type": "AdData", "param": 2147483648})", R"(field "param": expected a 32-bit whole number)"},
      {R"({"type": "AdData", "limit": -2147483649})", R"(field "limit": expected a 32-bit whole number)"},
      {R"({"type": "AdData", "isCD": true, "CDTime": -1})", R"(field "CDTime": must be 0 or more seconds, found -1)"},
      {R"({"type": "AdData", "delayTime": -2147483648})", R"(field "delayTime": must be 0 or more seconds)"},
      {R"({"type": "AdData", "refreshTime": -30})", R"(field "refreshTime": must be 0 or more seconds)"},
      {R"({"type": "AdData", "adId": 945})", R"(field "adId": expected a text)"},
      {R"({"type": "AdData", "adType": "initBaner"})", R"(field "adType": expected one of initBanner,)"},
      {R"({"type": "AdData", "adType": 16})", R"(field "adType")"},
      {R"({"type": "AdData", "channel": -1})", R"(field "channel")"},
      {R"({"type": "AdData", "alignAdType": true})", R"(field "alignAdType")"},
      {"{\"type\": \"AdData\", \"adId\": \"\xff\"}", "ill-formed UTF-8"},
      {R"({"type": "AdData", "adId": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 64 levels"},
      {R"({"type": "AdData", "adId": [")" + std::string(2000, 'x') + R"(", 2]})",
       R"(field "adId": expected a text, found a list of 2)"},
  };
  for (const BadAsset& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(Parse(c.text, error));
    EXPECT_THAT(error, HasSubstr("nat.json"));
    EXPECT_THAT(error, HasSubstr(c.complaint));
  }
}

TEST(AdAssetLoaderTest, ReadsSettingsAndRejectsUnknownOrMistypedFields) {
  std::string error;
  const auto settings = AdAssetLoader::ParseSettings(
      R"({"channel": "VIVO", "isTest": true, "isRefresh": true, "setBannerIntervalTime": 12.5, "testAds": true,
          "isLog": true})",
      "settings.json", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(*settings, (MOXAdEditor{Channel::VIVO, true, true, 12.5f, true, true}));
  EXPECT_EQ(AdAssetLoader::ParseSettings("{}", "settings.json", error), MOXAdEditor{});

  EXPECT_FALSE(AdAssetLoader::ParseSettings(R"({"isLogging": true})", "settings.json", error));
  EXPECT_THAT(error, HasSubstr(R"(settings.json: unknown field "isLogging")"));
  EXPECT_FALSE(AdAssetLoader::ParseSettings(R"({"setBannerIntervalTime": "30"})", "settings.json", error));
  EXPECT_THAT(error, HasSubstr(R"(field "setBannerIntervalTime": expected a number)"));
  EXPECT_FALSE(AdAssetLoader::ParseSettings(R"({"setBannerIntervalTime": 1e39})", "settings.json", error));
  EXPECT_THAT(error, HasSubstr(R"(field "setBannerIntervalTime": expected a 32-bit number, found 1e+39)"));
}

TEST(AdAssetLoaderTest, ABannerIntervalUnderOneSecondWithRefreshOnIsTakenAsOneSecondWithAKitLine) {
  std::string error;
  for (const char* interval : {"0", "-5", "0.5"}) {
    for (const bool isLog : {true, false}) {
      engine::LogCapture log;
      const std::string text = std::string(R"({"isRefresh": true, "isLog": )") + (isLog ? "true" : "false") +
                               R"(, "setBannerIntervalTime": )" + interval + "}";
      const auto settings = AdAssetLoader::ParseSettings(text, "settings.json", error);
      ASSERT_TRUE(settings) << text << ": " << error;
      EXPECT_EQ(settings->setBannerIntervalTime, 1.0f);
      EXPECT_EQ(log.Count("mox:::settings.json: setBannerIntervalTime " + std::string(interval) + " s taken as 1 s"),
                isLog ? 1 : 0)
          << text;
      EXPECT_EQ(log.lines().size(), isLog ? 1u : 0u);
    }
  }
  // Without refresh the interval is never used, so it stays as written.
  EXPECT_EQ(AdAssetLoader::ParseSettings(R"({"setBannerIntervalTime": 0.5})", "settings.json", error)
                ->setBannerIntervalTime,
            0.5f);
}

// The limits are compared exactly, which works because 1.5, 3 and 20 have exact float values. Zero
// is the edge of the refused range, and -1 stands for the values below it.
TEST(AdAssetLoaderTest, ReadsTheSwitchServiceAndPauseLimitsAndRefusesLimitsThatDoNotLimit) {
  std::string error;
  const auto settings = AdAssetLoader::ParseSettings(
      R"({"switchHost": "switch.example:8443", "switchCaFile": "ca.pem", "switchConnectSeconds": 1.5,
          "switchTimeoutSeconds": 3, "switchMaxBodyBytes": 4096, "pauseLimitSeconds": 20})",
      "settings.json", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->switchHost, "switch.example:8443");
  EXPECT_EQ(settings->switchCaFile, "ca.pem");
  EXPECT_EQ(settings->switchConnectSeconds, 1.5f);
  EXPECT_EQ(settings->switchTimeoutSeconds, 3.0f);
  EXPECT_EQ(settings->switchMaxBodyBytes, 4096);
  EXPECT_EQ(settings->pauseLimitSeconds, 20.0f);
  for (const char* bad : {R"({"switchConnectSeconds": 0})", R"({"switchTimeoutSeconds": -1})",
                          R"({"pauseLimitSeconds": 0})", R"({"switchMaxBodyBytes": 0})"}) {
    EXPECT_FALSE(AdAssetLoader::ParseSettings(bad, "settings.json", error)) << bad;
    EXPECT_THAT(error, HasSubstr("must be more than 0"));
  }
}

// A folder of placement files that lives as long as the test.
class AssetFolder : public testing::Test {
 protected:
  AssetFolder() : root(std::filesystem::temp_directory_path() / ("tc_ads_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Ad/Init/OPPO");
  }
  ~AssetFolder() override { std::filesystem::remove_all(root); }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }

  std::filesystem::path root;
};

TEST_F(AssetFolder, LoadsInFileNameOrderSkipsABadAssetAndAppliesTheVariantStep) {
  Write("Ad/Init/OPPO/b_variant_param7.json", R"({"type": "OPPOData", "channel": "VIVO", "param": 7})");
  Write("Ad/Init/OPPO/a_variant.json", R"({"type": "OPPOData", "showKey": "nat"})");
  Write("Ad/Init/OPPO/c_bad.json", R"({"type": "OPPOData", "showkey": "x"})");
  Write("Ad/Init/OPPO/d_plain.json", R"({"type": "AdData", "channel": "HUAWEI"})");
  Write("Ad/Init/OPPO/e_variant.json", R"({"type": "HWData"})");
  Write("Ad/Init/OPPO/notes.txt", "not an asset");

  engine::LogCapture log;
  const std::vector<AdData> assets = AdAssetLoader(engine::Resources(root)).LoadChannel(Channel::OPPO);
  ASSERT_EQ(assets.size(), 4u);
  EXPECT_EQ(assets[0].showKey, "nat");
  EXPECT_EQ(assets[0].channel, Channel::OPPO);
  EXPECT_GT(assets[0].param, 0);
  EXPECT_EQ(assets[1].param, 7);
  EXPECT_EQ(assets[1].channel, Channel::OPPO);  // the variant's own, whatever was authored
  EXPECT_EQ(assets[2].param, 0);                // a plain asset has no load step
  EXPECT_EQ(assets[2].channel, Channel::HUAWEI);
  EXPECT_EQ(assets[3].channel, Channel::HUAWEI);
  EXPECT_GT(assets[3].param, 0);
  EXPECT_NE(assets[3].param, assets[0].param);

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("c_bad.json"));
  EXPECT_THAT(log.lines()[0], HasSubstr(R"(unknown field "showkey")"));
}

TEST_F(AssetFolder, APlacementThatCanNeverShowIsLoadedWithOneWarningNamingTheFileAndTheField) {
  Write("Ad/Init/OPPO/a_never.json",
        R"({"type": "OPPOData", "showKey": "nat", "isFirst": false, "isInterval": true, "interval": 0})");
  Write("Ad/Init/OPPO/b_every_third.json",
        R"({"type": "OPPOData", "showKey": "pat", "isFirst": false, "isInterval": true, "interval": 2})");
  engine::LogCapture log;
  const std::vector<AdData> assets = AdAssetLoader(engine::Resources(root)).LoadChannel(Channel::OPPO);
  ASSERT_EQ(assets.size(), 2u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr("a_never.json: field \"interval\": interval 0 with isFirst false"));
  EXPECT_THAT(log.lines()[0], HasSubstr("set interval to at least 1, or isFirst to true"));
}

TEST_F(AssetFolder, IdentityNumbersSkipHandlesAuthoredInTheFolder) {
  const std::int32_t next = NextAssetIdentity() + 1;
  Write("Ad/Init/OPPO/a_authored.json", R"({"type": "AdData", "param": )" + std::to_string(next) + "}");
  Write("Ad/Init/OPPO/b_variant.json", R"({"type": "OPPOData"})");
  const std::vector<AdData> assets = AdAssetLoader(engine::Resources(root)).LoadChannel(Channel::OPPO);
  ASSERT_EQ(assets.size(), 2u);
  EXPECT_EQ(assets[1].param, next + 1);
}

// An absent channel folder is a normal, silent, empty result. Absent settings are an error, handed
// back through the string and not logged, so the log stays empty for both.
TEST_F(AssetFolder, AMissingFolderLoadsNothingAndMissingSettingsAreReported) {
  engine::LogCapture log;
  const AdAssetLoader loader{engine::Resources(root)};
  EXPECT_TRUE(loader.LoadChannel(Channel::VIVO).empty());
  std::string error;
  EXPECT_EQ(loader.LoadSettings(error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("settings.json: cannot be read"));
  EXPECT_THAT(log.lines(), testing::IsEmpty());
}

TEST_F(AssetFolder, ANullAdIdIsReadAsNoAdUnitAndOtherNullsAreRejected) {
  Write("Ad/Init/OPPO/a_null_id.json", R"({"type": "OPPOData", "adId": null, "showKey": "nat"})");
  Write("Ad/Init/OPPO/b_null_key.json", R"({"type": "OPPOData", "showKey": null})");
  engine::LogCapture log;
  const std::vector<AdData> assets = AdAssetLoader(engine::Resources(root)).LoadChannel(Channel::OPPO);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0].adId, std::nullopt);
  EXPECT_EQ(assets[0].showKey, "nat");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], HasSubstr(R"(b_null_key.json: field "showKey")"));
}

}  // namespace
}  // namespace tc
