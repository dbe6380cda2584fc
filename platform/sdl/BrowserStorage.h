#pragma once

namespace platform {

// In the browser the data folder lives in memory; the page mirrors it in
// IndexedDB, loading it before the game starts. This stores the folder again
// after a change. Elsewhere files are already on disk and it does nothing.
void StoreFilesInBrowser();

}  // namespace platform
