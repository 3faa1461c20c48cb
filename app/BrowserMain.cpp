// spindrop in the browser: the game on the page's canvas, one frame per animation frame. The
// page address's query takes the few command-line options that are safe from a link
// (?autoplay, ?fixed-dt=0.0166667, ?ui-demo, ?ads=test: see PageOptions.h); a query that is not understood
// or not allowed is reported and the game runs with the defaults, as a bad command line never
// runs anything half-understood.
#include "run/AdsSetup.h"
#include "screens/AppScreens.h"
#include "run/GameRun.h"
#include "run/GameScene.h"
#include "run/PageOptions.h"
#include "run/Runner.h"
#include "demos/UiDemo.h"
#include "engine/ads/AdBreakHost.h"
#include "engine/ads/HostAdsSdk.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/physics/ColliderPointerReporter.h"
#include "engine/platform/BrowserPage.h"
#include "engine/render/Window.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

namespace {

constexpr float kBallOutVibration = 0.03f;  // seconds: a short tick in the hand

Options PageOptions() {
    ParsedOptions parsed = ParsePageOptions(engine::PageArguments());
    if (parsed.Ok()) return parsed.options;
    engine::Log::Warning("Page address: " + parsed.error + "; playing with the default settings");
    return {};
}

/// Everything the page's frames use; lives as long as the page.
struct PageRun {
    Options options = PageOptions();
    engine::Engine engine;
    RunContext context{options, {}};
};

PageRun* pageRun = nullptr;

bool StartRun(PageRun& run) {
    engine::PersistentData::SetDirectory(engine::PageStorageDirectory());
    engine::Engine& engine = run.engine;
    if (!engine::OpenWindow(engine, {"Spindrop", run.options.screenWidth, run.options.screenHeight})) {
        engine::ShowPageMessage("This browser cannot show Spindrop's 3D pictures: it has no WebGL 2, or has it turned off.");
        return false;
    }
    engine.GetService<engine::AudioService>().OpenDevice();
    // Ads from the host page where it has an ad-break API, else none (and no request to another
    // site); the simulated network only when the address asks for it (?ads=test).
    if (!run.options.ads) {
        if (std::unique_ptr<engine::ads::AdBreakHost> host = engine::PageAdBreaks()) {
            engine.SetService<engine::ads::MobileAdsSdk>(std::make_unique<engine::ads::HostAdsSdk>(std::move(host)));
            run.options.ads = AdsSource::Host;
        } else {
            run.options.ads = AdsSource::None;
        }
    }
    if (run.options.fixedDelta) engine.SetFixedDelta(*run.options.fixedDelta);
    engine.GetService<engine::ColliderPointerReporter>();
    if (run.options.uiDemo)
        ComposeUiDemo(engine, run.context);
    else
        ComposeGame(engine, run.context);
    if (GameManager* game = GameManager::Instance())
        game->SphereExited.Add([](Sphere&) { engine::Vibrate(kBallOutVibration); });
    return true;
}

}  // namespace

}  // namespace Tarnwick::Spindrop

/// The scene dump of the running game (as --dump-scene writes it), for the page and its tests;
/// exported to the page by cmake/WebPage.cmake. Valid until the next call.
extern "C" const char* DescribeScene() {
    static std::string text;
    using namespace Tarnwick::Spindrop;
    text = pageRun ? DescribeRun(pageRun->engine) : std::string();
    return text.c_str();
}

/// Where a button waits to be pressed before play goes on (an ad's or the consent question's,
/// PLAY on the home page, the level-complete popup's), as "x y" in canvas pixels with y up, or
/// "" when none waits: what the autoplay bot taps, for the page's tests. Valid until the next call.
extern "C" const char* WaitingButton() {
    static std::string text;
    using namespace Tarnwick::Spindrop;
    engine::Vector2 pixels;
    bool waits = AdsButton(pixels) || HomePlayButton(pixels) || LevelCompleteButton(pixels);
    text = waits ? std::to_string(pixels.x) + " " + std::to_string(pixels.y) : std::string();
    return text.c_str();
}

int main() {
    using namespace Tarnwick::Spindrop;
    auto* run = pageRun = new PageRun;  // never freed: the page's frames use it until the page goes
    if (!StartRun(*run)) return 1;
    engine::RunInPage([run] {
        run->engine.RunFrame();
        if (!run->engine.QuitRequested()) return true;
        if (run->engine.ExitCode() != 0) {
            engine::Log::Error("The game stopped with exit code " + std::to_string(run->engine.ExitCode()));
            engine::ShowPageMessage("Something went wrong and Spindrop stopped. Reload the page to play again.");
            return false;
        }
        // The player left (back on the home page), and the game has saved: the browser goes
        // back to where the player came from, as a phone leaves an app. The game runs on
        // meanwhile, so where there is nowhere to go back to (a tab opened at the game, a frame
        // in a portal's page) the home page simply stays.
        engine::LeavePage();
        run->engine.CancelQuit();
        return true;
    });
    return 0;
}
