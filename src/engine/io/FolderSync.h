#pragma once
// Internal: makes the files just renamed into a folder durable (AtomicFileWriter). On desktop an
// fsync of the folder; in the browser, whose files live in memory, the page's storage is
// written back at once when the folder is in it.

#include <string>

namespace engine {

/// Makes a finished rename into `folder` (empty: the working folder) durable; the file itself
/// is complete whatever happens here.
void SyncFolder(const std::string& folder);

}  // namespace engine
