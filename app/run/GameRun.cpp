/*
 * Composes a playable run from the command-line options: config, ads, timed input, scene, push
 * messages, then the optional bot, daily maze and level limit. ComposeGame reads the config, ads
 * and input files before it builds the scene, and a failure there logs an error, asks the engine
 * to quit with an exit code and returns. Later steps hang callbacks on the game's events to end
 * the run, and the autoplay report leaves one in the context's end list.
 */
#include "run/GameRun.h"

#include <fstream>
#include <memory>
#include <optional>

#include "run/AdsSetup.h"
#include "screens/AppScreens.h"
#include "bot/AutoplayBot.h"
#include "bot/AutoplayReport.h"
#include "screens/DailyScreens.h"
#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "run/InputScript.h"
#include "bot/LineCounter.h"
#include "run/Runner.h"
#include "engine/base/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/push/SimulatedPushMessaging.h"
#include "engine/ui/Button.h"
#include "game/DailyMaze.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

// The bot learns about ads and popups through two function hooks: one finds the next button to
// press, the other tells when a full-screen ad covers the game.
AutoplayReport& AddAutoplay(engine::Engine& engine, GameManager& game, AutoplayPlayer player) {
    engine::SceneObject& o = engine.GetScene().CreateObject("autoplay");
    auto& bot = o.AddComponent<AutoplayBot>();
    bot.game = engine::Handle<GameManager>(game);
    bot.player = player;
    // Past ads and the consent question first, as a player would be, then PLAY on the home page,
    // then the level's popup; nothing of the game under a full-screen ad, which a finger cannot reach.
    bot.popupButton = [](engine::Vector2& pixels) {
        return AdsButton(pixels) || (!FullScreenAdShowing() && (HomePlayButton(pixels) || LevelCompleteButton(pixels)));
    };
    bot.screenCovered = FullScreenAdShowing;
    auto& report = o.AddComponent<AutoplayReport>();
    report.Watch(game);
    return report;
}

namespace {

void AddAutoplayReportFile(engine::Engine& engine, RunContext& context, GameManager& game) {
    AutoplayReport& report = AddAutoplay(engine, game, context.options.autoplayPlayer);
    // What went wrong before the bot started (opening the window, making the game) counts too.
    if (context.earlyLines) report.CountEarlierLines(context.earlyLines->Warnings(), context.earlyLines->Errors());
    engine::Handle<AutoplayReport> handle(report);
    const std::string path = context.options.reportFile;
    // This runs long after the function has returned, so it holds a handle and its own copy of the
    // path. A report that is already gone counts as success, and only a failed write returns
    // false.
    context.atEnd.push_back([handle, path] {
        if (!handle) return true;
        std::string json = handle->ToJson();
        // The log line leaves out the last character of the JSON, while the file gets the whole
        // text.
        engine::Log::Info("autoplay report: " + json.substr(0, json.size() - 1));
        if (path.empty()) return true;
        std::ofstream out(path, std::ios::trunc);
        out << json;
        // Closing flushes the buffer, so a full disk shows in the stream's state before it is
        // tested.
        out.close();
        if (out) return true;
        engine::Log::Error("Autoplay report " + path + " not written: cannot write the file");
        return false;
    });
}

/// Reads --input's file into a player of its actions; false (after an error line) when it cannot.
bool AddInputScript(engine::Engine& engine, const std::string& path) {
    std::string readError;
    std::optional<std::string> text = engine::Files::Read(path, &readError);
    std::vector<InputAction> actions;
    std::string error;
    // A failed read and a failed parse both fall through to the one error line at the end; only a
    // parsed script adds a player and returns true.
    if (!text) {
        error = readError.empty() ? "cannot read it" : readError;
    } else if (ParseInputScript(*text, actions, error)) {
        engine.GetScene().CreateObject("input-script").AddComponent<InputScriptPlayer>().actions = std::move(actions);
        return true;
    }
    engine::Log::Error("Input file " + path + ": " + error);
    return false;
}

}  // namespace

void ComposeGame(engine::Engine& engine, RunContext& context) {
    const std::string path =
        context.options.configFile.empty() ? engine::Resources::AssetsDirectory() + "/game.json" : context.options.configFile;
    GameConfig config;
    std::string error;
    if (!LoadGameConfig(path, config, error)) {
        engine::Log::Error("Game config: " + error);
        engine.Quit(kExitBadConfig);
        return;
    }
    if (!InstallAds(engine, context.options, error)) {
        engine::Log::Error("Ads: " + error);
        engine.Quit(kExitBadConfig);
        return;
    }
    if (!context.options.inputFile.empty() && !AddInputScript(engine, context.options.inputFile)) {
        engine.Quit(kExitBadOptions);
        return;
    }
    GameManager& game = ComposeGameScene(engine, config);
    AddAdsManager(engine, context.options, &game);
    engine::SimulatedPushSettings push;
    push.dataDirectory = engine::PersistentData::Directory();
    push.refreshToken = context.options.pushRefresh;
    engine.SetService<engine::PushMessagingService>(std::make_unique<engine::SimulatedPushMessaging>(push));
    if (context.options.autoplay) AddAutoplayReportFile(engine, context, game);
    if (std::optional<CalendarDay> day = context.options.daily) {
        std::vector<DailyMaze*> dailies = engine.GetScene().FindObjectsOfType<DailyMaze>();
        // A scene without a DailyMaze skips this and the run goes on as an ordinary game; with
        // several, the first one found is used.
        if (!dailies.empty()) {
            PlayDailyAtStart(engine.GetScene(), *dailies.front(), *day);
            // A finite run for tests and the bot: it ends once the daily's popup has closed.
            if (context.options.headless) dailies.front()->Finished.Add([&engine] { engine.Quit(0); });
        }
    }
    if (std::optional<int> levels = context.options.levels) {
        // The counter is shared because the callback outlives this function and has to keep one
        // count across calls. With a limit of 3, the first two completions give 1 and 2, and the
        // third quits with exit code 0.
        auto completed = std::make_shared<int>(0);
        game.LevelCompleted.Add([&engine, completed, levels] {
            if (++*completed >= *levels) engine.Quit(0);
        });
    }
}

}  // namespace Tarnwick::Spindrop
