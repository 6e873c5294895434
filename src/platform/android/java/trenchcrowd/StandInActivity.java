package trenchcrowd;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the app's activity in desktop tests: it offers the ad layer's methods, records
 * every call as "method(arg, arg)" and answers with the reports a script names. A script line
 * reads "METHOD REPORT TYPE": when METHOD is called, the report REPORT with the type code TYPE
 * is sent for the handle the call carried (the third argument of an initialisation, the first of
 * a show or close). "initSpecAd" throws, as a broken ad layer might.
 */
public final class StandInActivity {
  private final List<String> calls = new ArrayList<>();
  private final List<String[]> script = new ArrayList<>();

  public StandInActivity(String scriptText) {
    for (String line : scriptText.split("\n")) {
      String[] words = line.trim().split("\\s+");
      if (words.length == 3) script.add(words);
    }
  }

  /** Every call so far, one a line. */
  public synchronized String recordedCalls() {
    return String.join("\n", calls);
  }

  /** Sends count reports "onAdReady" of type 40 with the handles 0 to count - 1 from a new thread, and waits for it. */
  public void sendReportsFromThread(int count) throws InterruptedException {
    Thread sender = new Thread(() -> {
      for (int i = 0; i < count; ++i) NativeReports.sendAdReport("onAdReady", "40", Integer.toString(i), "");
    });
    sender.start();
    sender.join();
  }

  private void init(String method, String adId, String openId, int param, int limit) {
    record(method + "(" + adId + ", " + openId + ", " + param + ", " + limit + ")");
    answer(method, param);
  }

  private void handle(String method, int param) {
    record(method + "(" + param + ")");
    answer(method, param);
  }

  private synchronized void record(String call) {
    calls.add(call);
  }

  private void answer(String method, int param) {
    for (String[] line : script)
      if (line[0].equals(method)) NativeReports.sendAdReport(line[1], line[2], Integer.toString(param), "");
  }

  public void initBanner(String adId, String openId, int param, int limit) { init("initBanner", adId, openId, param, limit); }
  public void showBanner(int param) { handle("showBanner", param); }
  public void closeBanner(int param) { handle("closeBanner", param); }
  public void initInterstitialAd(String adId, String openId, int param, int limit) { init("initInterstitialAd", adId, openId, param, limit); }
  public void showInterstitialAd(int param) { handle("showInterstitialAd", param); }
  public void initRewardVideo(String adId, String openId, int param, int limit) { init("initRewardVideo", adId, openId, param, limit); }
  public void showRewardVideo(int param) { handle("showRewardVideo", param); }
  public void initNativeBanner(String adId, String openId, int param, int limit) { init("initNativeBanner", adId, openId, param, limit); }
  public void showNativeBanner(int param) { handle("showNativeBanner", param); }
  public void closeNativeBanner(int param) { handle("closeNativeBanner", param); }
  public void initNativeInterstitialAd(String adId, String openId, int param, int limit) { init("initNativeInterstitialAd", adId, openId, param, limit); }
  public void showNativeInterstitialAd(int param) { handle("showNativeInterstitialAd", param); }
  public void closeNativeInterstitialAd(int param) { handle("closeNativeInterstitialAd", param); }
  public void initNativePatch(String adId, String openId, int param, int limit) { init("initNativePatch", adId, openId, param, limit); }
  public void showNativePatch(int param) { handle("showNativePatch", param); }
  public void closeNativePatch(int param) { handle("closeNativePatch", param); }
  public void initSpecAd(String adId, String openId, int param, int limit) {
    init("initSpecAd", adId, openId, param, limit);
    throw new IllegalStateException("spec ads are not offered");
  }
  public void showSpecAd(int param) { handle("showSpecAd", param); }
  public void initFullVideo(String adId, String openId, int param, int limit) { init("initFullVideo", adId, openId, param, limit); }
  public void showFullVideo(int param) { handle("showFullVideo", param); }
  public void initWaterFallBannerAd(String adId, String openId, int param, int limit) { init("initWaterFallBannerAd", adId, openId, param, limit); }
  public void showWaterFallBannerAd(int param) { handle("showWaterFallBannerAd", param); }
  public void closeWaterFallBannerAd(int param) { handle("closeWaterFallBannerAd", param); }
  public void initWaterFallInterstitialAd(String adId, String openId, int param, int limit) { init("initWaterFallInterstitialAd", adId, openId, param, limit); }
  public void showWaterFallInterstitialAd(int param) { handle("showWaterFallInterstitialAd", param); }
  public void initWaterFallRewardAd(String adId, String openId, int param, int limit) { init("initWaterFallRewardAd", adId, openId, param, limit); }
  public void showWaterFallRewardAd(int param) { handle("showWaterFallRewardAd", param); }
  public void initWaterFallFloatIconAd(String adId, String openId, int param, int limit) { init("initWaterFallFloatIconAd", adId, openId, param, limit); }
  public void showWaterFallFloatIconAd(int param) { handle("showWaterFallFloatIconAd", param); }
  public void closeWaterFallFloatIconAd(int param) { handle("closeWaterFallFloatIconAd", param); }
  public void initWaterFallPatchAd(String adId, String openId, int param, int limit) { init("initWaterFallPatchAd", adId, openId, param, limit); }
  public void showWaterFallPatchAd(int param) { handle("showWaterFallPatchAd", param); }
  public void closeWaterFallPatchAd(int param) { handle("closeWaterFallPatchAd", param); }
  public void onQuitGame() { record("onQuitGame()"); }
  public void jump(int page) { record("jump(" + page + ")"); }
  public String getWaterFallSetting(int which, int type) {
    record("getWaterFallSetting(" + which + ", " + type + ")");
    return (which == 0 ? "adid-" : "openid-") + type;
  }
}
