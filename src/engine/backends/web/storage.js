// Loaded before the program (emcc --pre-js): the persistent data folder /spindrop lives in the
// page's IndexedDB (one database named after the folder, one record per file or folder, keyed
// by path). It is read into memory before main() runs, so the save file is there when the game
// starts; Module.pageStorage.flush(then) (FlushPageStorage in PageStorage.h) writes back what
// changed since, in one transaction made at once, so that a flush started as the page goes
// away is on its way before the page is; `then`, if given, is called once it is written (or
// has failed).
//
// Without IndexedDB, or when it fails to open, to read or to write (private modes, a full or
// locked-down storage), the game plays on from memory; the page is told once through
// Module.onStorageLost (its notice to the player) and nothing more is written, so a stored
// save is never replaced by a game that started without it.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var folder = '/spindrop';  // PageStorageDirectory() in BrowserPage.cpp
  var storeName = 'FILE_DATA';
  var openTimeout = 4000;  // milliseconds: a storage that does not answer by then is given up
  var storage = Module['pageStorage'] = { db: null, known: {}, lost: false, flushes: 0 };
  FS.mkdir(folder);

  function lose(reason) {
    if (storage.lost) return;
    storage.lost = true;
    if (storage.db) storage.db.close();
    storage.db = null;
    console.warn('Storage: ' + reason + '; progress lasts only while the page is open');
    if (Module['onStorageLost']) Module['onStorageLost']();
  }

  // Path -> modification time of everything under the folder.
  function localTimes() {
    var times = {};
    (function walk(dir) {
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        times[path] = stat.mtime.getTime();
        if (FS.isDir(stat.mode)) walk(path);
      });
    })(folder);
    return times;
  }

  function record(path) {
    var stat = FS.stat(path);
    var entry = { timestamp: stat.mtime, mode: stat.mode };
    if (FS.isFile(stat.mode)) entry.contents = FS.readFile(path);
    return entry;
  }

  storage.flush = function (then) {
    then = then || function () {};
    if (!storage.db) return then();
    try {
      var now = localTimes();
      var changed = Object.keys(now).filter(function (p) { return storage.known[p] !== now[p]; }).sort();
      var removed = Object.keys(storage.known).filter(function (p) { return !(p in now); }).sort().reverse();
      if (!changed.length && !removed.length) {
        Module['storageFlushes'] = ++storage.flushes;
        return then();
      }
      var transaction = storage.db.transaction([storeName], 'readwrite');
      var store = transaction.objectStore(storeName);
      changed.forEach(function (p) { store.put(record(p), p); });
      removed.forEach(function (p) { store.delete(p); });
      storage.known = now;
      transaction.oncomplete = function () {
        Module['storageFlushes'] = ++storage.flushes;
        then();
      };
      transaction.onabort = function () {
        lose('the save could not be written to IndexedDB (' + (transaction.error || 'aborted') + ')');
        then();
      };
      if (transaction.commit) transaction.commit();  // no need to wait for the end of this task
    } catch (e) {
      lose('the save could not be written to IndexedDB (' + e + ')');
      then();
    }
  };

  function load(db, done) {
    var transaction = db.transaction([storeName], 'readonly');
    var records = [];
    transaction.objectStore(storeName).openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (cursor) {
        records.push([cursor.key, cursor.value]);
        cursor.continue();
        return;
      }
      // Folders before the files in them.
      records.sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
      records.forEach(function (r) {
        var path = r[0], entry = r[1];
        if (path.indexOf(folder + '/') !== 0) return;
        if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
        else if (FS.isFile(entry.mode)) FS.writeFile(path, entry.contents);
        else return;
        FS.utime(path, entry.timestamp, entry.timestamp);
      });
      done();
    };
    transaction.onabort = function () { done(transaction.error || 'aborted'); };
  }

  var waiting = true;
  function finish(reason) {
    if (!waiting) return;
    waiting = false;
    clearTimeout(timer);
    if (reason) lose(reason);
    else storage.known = localTimes();
    removeRunDependency('page-storage');
  }
  var open;
  try {
    // Where a page may not use storage at all, even reading indexedDB throws.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      lose('IndexedDB is not available');
      return;
    }
    open = indexedDB.open(folder, 21);
  } catch (e) {
    lose('IndexedDB cannot be used (' + e + ')');
    return;
  }
  addRunDependency('page-storage');
  var timer = setTimeout(function () { finish('IndexedDB does not answer'); }, openTimeout);
  open.onupgradeneeded = function () {
    var store = open.result.objectStoreNames.contains(storeName)
      ? open.transaction.objectStore(storeName) : open.result.createObjectStore(storeName);
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
  };
  open.onerror = function (event) {
    event.preventDefault();
    finish('IndexedDB cannot be opened (' + open.error + ')');
  };
  open.onsuccess = function () {
    if (!waiting) {  // given up meanwhile: the game runs without it
      open.result.close();
      return;
    }
    storage.db = open.result;
    try {
      load(storage.db, finish);
    } catch (e) {
      finish('the saved files could not be read from IndexedDB (' + e + ')');
    }
  };
});
