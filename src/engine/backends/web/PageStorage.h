#pragma once
// Internal: the page's storage folder (an IndexedDB file system mounted by storage.js before
// the program starts).

namespace engine {

/// Writes the storage folder back to IndexedDB (asynchronously; the page counts finished
/// flushes in Module.storageFlushes).
void FlushPageStorage();

}  // namespace engine
