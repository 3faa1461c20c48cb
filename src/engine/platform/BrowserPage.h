#pragma once
// What the web page offers the program running in it (defined by the browser backend only; a
// desktop program never calls these): the page's address, its frame loop, vibration, the
// storage folder, messages shown over the canvas and the host's ad breaks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace ads {
class AdBreakHost;
}

/// The page address's query as command-line arguments: "?autoplay&fixed-dt=0.02" gives
/// {"--autoplay", "--fixed-dt=0.02"}; names and values are URL-decoded.
std::vector<std::string> PageArguments();

/// Runs `frame` once per animation frame of the page until it returns false. Returns at once:
/// whatever `frame` uses must outlive this call. Tells the page about every frame (the loading
/// screen goes at the first; the page keeps the frame costs, and Module.gameTime the game time
/// in seconds).
void RunInPage(std::function<bool()> frame);

/// A short vibration of the phone, where the browser has one (seconds).
void Vibrate(float seconds);

/// The persistent data folder in the browser: a folder kept in the page's IndexedDB, loaded
/// before the program starts and written back after every save.
std::string PageStorageDirectory();

/// The host page's ad-break API (a web-game portal's adBreak and adConfig), or none when the page
/// has none.
std::unique_ptr<ads::AdBreakHost> PageAdBreaks();

/// Shows `text` over the canvas (the game cannot run, or has ended).
void ShowPageMessage(const std::string& text);

/// Writes the storage back, then goes back in the browser's history to the page before the
/// game's, as the back key leaves an app on a phone. Where there is no such page (the game's
/// page is the first of its tab) or the page is a frame inside another page (whose history is
/// the host's), nothing happens and the page stays.
void LeavePage();

}  // namespace engine
