#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the game asks of the browser page around it (web/shell.html). Elsewhere
// these do nothing.
namespace platform {

// In the browser the data folder lives in memory; the page mirrors it in
// IndexedDB, loading it before the game starts. This stores the folder again
// after a change, at once, in one transaction. Elsewhere files are already on disk.
void StoreFilesInBrowser();

// Runs `leaving` when the page is hidden or goes away (another app or tab, a
// reload, the tab closed): between frames, at once, as the page may never run
// another frame. Its file writes are stored before it returns.
void SetOnPageLeaving(std::function<void()> leaving);

// The page fetches the music and videos after the first frame, in a second
// download: true while `path` (under assets/) is one of them and not yet in.
// The page then shows that the game waits for it. Elsewhere always false.
bool AssetArrivingInBrowser(std::string_view path);

// The game could not start: the page shows why (the last log lines) instead of
// a black screen.
void ShowStartFailureInBrowser();

}  // namespace platform
