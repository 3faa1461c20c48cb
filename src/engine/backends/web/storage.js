// Loaded before the program (emcc --pre-js): the persistent data folder lives in IndexedDB.
// It is read into memory before main() runs, so the save file is there when the game starts;
// FlushPageStorage (PageStorage.h) writes it back. Without IndexedDB (some private modes) the
// game runs with a folder that lasts as long as the page.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var folder = '/spindrop';  // PageStorageDirectory() in BrowserPage.cpp
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    console.warn('Storage: IndexedDB is not available; progress lasts only while the page is open (' + e + ')');
    return;
  }
  addRunDependency('page-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Storage: the saved files could not all be read from IndexedDB (' + error + ')');
    removeRunDependency('page-storage');
  });
});
