// Runs before the game starts: the page's address becomes the game's options, the store lives
// in the page's IndexedDB, and the font comes with the page's data.
(function () {
  // "?--level=5&--solution&--trace" plays as "--level 5 --solution --trace" would.
  const query = window.location.search.replace(/^\?/, '');
  Module.arguments = query ? query.split('&').filter(Boolean).map(decodeURIComponent) : [];

  const storeFolder = '/store';
  let syncing = false, again = false;
  // Copies the store's folder to IndexedDB; a request while one runs is served once it ends.
  Module.syncStore = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('store: cannot save to IndexedDB: ' + error);
      if (again) { again = false; Module.syncStore(); }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.TRENCHCROWD_PREFS = storeFolder + '/prefs.json';
    ENV.TC_FONT = '/font.ttf';
    ENV.TRENCHCROWD_ASSETS = '/assets';
    FS.mkdir(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    // The game reads its store before the first frame: it waits for IndexedDB.
    addRunDependency('store');
    FS.syncfs(true, function (error) {
      if (error) console.error('store: cannot load from IndexedDB: ' + error);
      removeRunDependency('store');
    });
  });
  window.addEventListener('pagehide', function () { Module.syncStore(); });

  // The page's native layer (window.trenchcrowdNative, when the page has one) reports here:
  // objectName "SDKManager", name "onAdReady" and the like, argument the report's JSON text.
  Module.sendNativeReport = function (objectName, name, argument) {
    Module.ccall('tc_send_native_report', null, ['string', 'string', 'string'], [objectName, name, argument]);
  };
})();
