// In the browser the files live in memory: a file renamed into the page's storage folder is
// written back to the page's storage at once, so a reload straight after a save keeps it.
#include "engine/backends/web/PageStorage.h"
#include "engine/io/FolderSync.h"
#include "engine/platform/BrowserPage.h"

namespace engine {

void SyncFolder(const std::string& folder) {
    const std::string storage = PageStorageDirectory();
    if (folder == storage || folder.starts_with(storage + "/")) FlushPageStorage();
}

}  // namespace engine
