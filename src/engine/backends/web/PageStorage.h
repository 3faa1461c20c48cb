#pragma once
// Internal: the page's storage folder (kept in IndexedDB by storage.js, read before the program
// starts).

namespace engine {

/// Writes what changed in the storage folder back to IndexedDB, in a transaction made now (it
/// completes asynchronously; the page counts finished flushes in Module.storageFlushes). Does
/// nothing where the page has no usable storage.
void FlushPageStorage();

}  // namespace engine
