#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_callback.h"
#include "ads/ad_data.h"
#include "ads/ads.h"
#include "ads/channel.h"
#include "ads/mox_ad_editor.h"
#include "ads/mox_show_ad.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/ordered_map.h"

namespace engine {
class World;
}

namespace tc {

class MOXBridge;

// The heart of the ad kit, one per run: it owns every placement record, timer and callback table,
// talks to the native side through the bridge and decides, for every request of the game by key,
// whether an advertisement is shown now, later or not at all.
class MOXAdManager : public engine::Component {
 public:
  // A placement record shared by reference: the tables hand the same record around, and the show
  // rules change a key's working record in place. Empty stands for none.
  using Record = std::shared_ptr<MOXShowAD>;

  // The template the automatic start instantiates (the name is spelled so).
  static constexpr std::string_view kTemplateName = "MOXAdMananger";
  // Registers the "MOXAdMananger" template: one object carrying a manager with these settings.
  static void RegisterTemplate(engine::World& world, const MOXAdEditor& adEditor);

  // ---- settings, taken from the settings asset at start-up
  Channel channel = Channel::NONE;
  bool isTest = false;
  bool isRefresh = false;
  float setBannerIntervalTime = 0.0f;
  bool testAds = false;
  bool isLog = false;
  // False when the settings file could not be read (see MOXAdEditor).
  bool settingsLoaded = true;
  // Real seconds after which a pausing advertisement without close report releases game time.
  float pauseLimitSeconds = 30.0f;
  // The settings asset, set on the template.
  MOXAdEditor adEditor;

  // ---- placement records
  // Every record built, in build order; never changed after it is built.
  std::vector<Record> showAdList;
  // The placement assets loaded at start-up, in load order.
  std::vector<AdData> adParam;
  // The show records whose scene-banner flag is set, the same records as in showAdList.
  std::vector<Record> sceneBanners;

  // ---- callback tables, by placement handle
  std::map<std::int32_t, AdCallback> rewardCompleteDict;
  std::map<std::int32_t, AdCallback> rewardFailDict;
  std::map<std::int32_t, bool> rewardReadyDict;
  std::map<std::int32_t, AdCallback> nativeInterstitialCloseDict;
  std::map<std::int32_t, AdCallback> nativeInterstitialClosePauseDict;
  std::map<std::int32_t, AdCallback> interstitialCloseDict;
  std::map<std::int32_t, AdCallback> interstitialClosePauseDict;

  // ---- show policy state
  // The banner currently switched on: a copy made when it was switched on.
  Record bannerParam;
  // Real seconds since the banner was last requested by the switch.
  float timer = 0.0f;
  // Requests still to be skipped before the next show, by key.
  engine::OrderedMap<std::string, std::int32_t> intervalPool;
  // The working record of each key requested so far.
  engine::OrderedMap<std::string, Record> adParamPool;
  // Cool-down seconds left, by key.
  engine::OrderedMap<std::string, float> CDTimePool;

  // ---- records (building and lookup)
  // Loads the channel's placement assets, initialises each on the native side and builds its records.
  void InitAdParam();
  // Builds the record of one role of the asset (1: show record, any other: close record).
  void CreateMOXShowAD(const AdData& ad, std::int32_t type);
  // A new record equal to the given one in every member.
  static Record GetMOXShowAd(const MOXShowAD& ad);
  // A fresh copy of the first record of the key (exact match), or none.
  Record SearchAdParam(const std::string& key) const;

  // ---- start-up
  // Initialises one native ad unit and remembers it under its ad id.
  void InitAd(InitAdType adType, const std::string& adId, const std::string& openId, std::int32_t param,
              std::int32_t limit, const std::string& style);
  // Writes "mox:::" and the message when logging is on.
  void ShowLog(std::string_view msg) const;

  // ---- show policy
  // A request of the game: granted at once without ad platform, else through the placement's rules.
  // failCallBack runs when the request comes to nothing: refused by the rules, a key without
  // record, a rewarded video that fails, or any request while the settings did not load.
  void ShowAD(const std::string& key, AdCallback callBack, AdCallback failCallBack);
  // Applies the first-time lock, interval counting and delay to a request of the key.
  void ShowAdData(const std::string& key, AdCallback callBack, AdCallback failCallBack = {});
  // Waits the delay in game seconds, then requests the record.
  engine::Routine DelayTimeAd(float time, Record showAdData, AdCallback callBack, AdCallback failCallBack = {});
  // Applies the pause, cool-down and removal key, then carries out the record's operation.
  void RequestAd(const Record& adShow, std::int32_t param, AdCallback callBack, AdCallback failCallBack = {});
  // The banner switch: the key and whether it is on.
  const std::pair<std::string, bool>& ShowBannerAble() const { return showBannerAble; }
  // Switches the banner of the key on or off, closing the current one first.
  void ShowBannerAble(const std::string& key, bool show);
  // Counts the cool-downs down (real time).
  void Subtraction();
  // Holds game time at zero while a pausing interstitial is up.
  void PauseCheck();
  // Counts the refresh periods down and re-requests the placements whose period is over.
  void AdRefreshPool();

  // ---- rewarded videos and closes
  // Starts a rewarded video and parks both callbacks under its handle.
  void ShowRewardVideo(std::int32_t param, AdCallback callBack, bool isFalls, AdCallback failCallBack = {});
  // A rewarded video was watched to the end: pays its callback once.
  void RewardVideo(const std::string& param);
  // A rewarded video became ready.
  void RewardIsReady(const std::string& param);
  // A rewarded video failed.
  void RewardFailVideo(const std::string& param);
  // Whether the rewarded video of the key is ready.
  bool IsRewardAdAvaliable(const std::string& key) const;
  // An interstitial closed or failed: its callback, then the end of its pause.
  void InterstitialClose(const std::string& param);
  // A native or waterfall interstitial closed or failed: its callback, then the end of its pause.
  void NativeInterstitialClose(const std::string& param);
  // A native banner closed or failed; nothing to do.
  void NativeBannerClose(const std::string& param);
  // A native patch closed or failed; nothing to do.
  void NativePatchClose(const std::string& param);
  // Shows a toast through the service object, or keeps it until the service object exists.
  void ShowToast(const std::string& msg);
  // Opens the page of more games.
  void ShowMoreGame();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);
  // The initialisation rule: shares the native unit of an earlier asset with the same ad id,
  // format and open id, else initialises a new one.
  void InitialiseOnNativeSide(AdData& ad);
  // Closes the current banner by its type (on the device) or closes the placeholder banner.
  void CloseCurrentBanner();
  void Perform(const MOXShowAD& adShow, std::int32_t param, AdCallback callBack, AdCallback failCallBack,
               AdCallback resumeAction);
  // Opens one pause (game time held at zero until every open pause has ended) and returns the
  // action that ends it; ending a pause twice does nothing.
  AdCallback OpenPause(std::int32_t param);
  void EndPause(std::uint64_t pause);
  // Parks the resume action of the handle's close report, ending the pause an earlier show of the
  // same handle left there.
  void ParkResume(std::map<std::int32_t, AdCallback>& pauseDict, std::int32_t param, AdCallback resumeAction);
  // Ends the pauses whose close report is later than the limit.
  void EndOverduePauses();
  // Runs the parked close callback, then the resume action, of the handle.
  static void RunCloseCallbacks(std::map<std::int32_t, AdCallback>& closeDict,
                                std::map<std::int32_t, AdCallback>& pauseDict, const std::string& param);

  // The font size of every toast the kit shows.
  static constexpr std::int32_t kToastFontSize = 70;

  bool isLoad = false;
  std::pair<std::string, bool> showBannerAble{"", false};
  // Refresh seconds left, by key.
  engine::OrderedMap<std::string, float> adRefreshPool;
  // The last initialisation sent, by ad id as authored.
  std::map<std::string, Ads> adInitPool;
  engine::Ref<MOXBridge> moxBridge;
  // The kit holds game time at zero.
  bool isPause = false;
  // The time scale the first of overlapping pausing requests found, restored when they end.
  float timeScaleBeforePause = 1.0f;
  // One open pause: its handle and the real seconds it has lasted.
  struct OpenPauseEntry {
    std::int32_t param = 0;
    float seconds = 0.0f;
  };
  // The pauses whose advertisement is still up, by number; the game resumes when none is left.
  engine::OrderedMap<std::uint64_t, OpenPauseEntry> openPauses;
  std::uint64_t lastPause = 0;
  engine::ObjectRef moxToolsObj;
  // Toast texts that arrived before the service object existed.
  std::vector<std::string> msgArr;
};

}  // namespace tc
