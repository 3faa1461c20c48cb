#pragma once
// Internal: the page's storage folder (an IndexedDB file system mounted by storage.js before
// the program starts).

namespace engine {

/// Writes the storage folder back to IndexedDB (asynchronously; the page counts finished
/// flushes in Module.storageFlushes). Only files changed since the last flush are written.
void FlushPageStorage();

/// Seconds between the flushes the window makes while the game runs: saves that background
/// threads write reach IndexedDB within this time.
inline constexpr double kPageStorageFlushInterval = 5;

}  // namespace engine
