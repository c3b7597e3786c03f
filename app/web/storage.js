// Joined to the front of kestrane.js (--pre-js): the game's data folder in the browser's
// persistent storage. SDL's pref path in a page is under /libsdl; that folder is an IndexedDB file
// system (IDBFS), read in before the game starts and written back after every save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountDataFolder() {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('kestrane-data-folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('kestrane: cannot read the saved data (' + error + '); starting afresh');
    removeRunDependency('kestrane-data-folder');
  });
});

// One copy to IndexedDB at a time; a save during a copy queues one more, which takes both.
(function () {
  var running = false;
  var again = false;
  Module.kestraneFlushStorage = function flush() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('kestrane: cannot write the saved data (' + error + ')');
      if (Module.onStorageFlushed) Module.onStorageFlushed(error);
      if (again) {
        again = false;
        flush();
      }
    });
  };
})();
