// A page's native ad layer for the tests: window.trenchcrowdNative answers every method by name
// and notes the calls in window.nativeCalls; a rewarded video becomes ready once initialised
// (initRewardVideo(adId, openId, param, limit)) and, when shown (showRewardVideo(param)), plays
// as a device's would: shown, completed a second later, then closed. Type "40" is the rewarded
// video's code in the reports.
(function () {
  const calls = [];
  window.nativeCalls = calls;
  const report = (name, param) => window.Module.sendNativeReport('SDKManager', name,
    JSON.stringify({ type: '40', param: String(param), msg: '' }));
  const methods = {
    initRewardVideo(adId, openId, param) { setTimeout(() => report('onAdReady', param), 200); },
    showRewardVideo(param) {
      report('onAdShow', param);
      setTimeout(() => report('onAdComplete', param), 1000);
      setTimeout(() => report('onAdClose', param), 1300);
    },
  };
  window.trenchcrowdNative = new Proxy({}, {
    get(target, name) {
      if (typeof name !== 'string') return undefined;
      return (...args) => {
        calls.push({ method: name, args });
        return methods[name] ? methods[name](...args) : undefined;
      };
    },
  });
})();
