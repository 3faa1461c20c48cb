/*
 * Gathers a run's figures in two ways: event handlers count balls, levels and log lines as they
 * happen, while Update times the frames and runs the ball accounting. Watch comes first, since it
 * makes the subscriptions and sets the clocks that Update and ToJson measure from. Score and balls
 * per level object are not kept here but asked of the game when a line or the JSON is written, so
 * they read 0 once its handle is empty. The counts outlive Unwatch.
 */
#include "bot/AutoplayReport.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

namespace {

/// A "Vm..." value of /proc/self/status in MiB; 0 where it cannot be read.
double StatusMegabytes(const std::string& wanted) {
    // Reads word by word: a word that is not the wanted key drops the rest of its line, so the
    // next word is a key again. `wanted` must carry the colon, as the file writes it. The file
    // counts in kB, so 51200 comes out as 50.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

}  // namespace

// Unwatching first keeps a second call from counting every event twice. The totals are not
// cleared, so they carry on from an earlier watch.
void AutoplayReport::Watch(GameManager& game) {
    Unwatch();
    game_ = engine::Handle<GameManager>(game);
    // Unwatch removes these by position, so their order here must match the order there.
    gameSubscriptions_ = {game.SphereExited.Add([this](Sphere&) { ++ballsOut_; }),
                          game.LevelObjectCompleted.Add([this] {
                              ++levelObjectsCompleted_;
                              // Lets a crash test compare what was played with what the save kept.
                              if (GameManager* played = game_.Get())
                                  engine::Log::Info("autoplay: level object completed, score " + std::to_string(played->score()));
                          }),
                          game.LevelCompleted.Add([this] {
                              // The equality holds at one completion only, so the memory is taken
                              // once; a run that ends before warmUpLevels leaves it at 0.
                              if (++levelsCompleted_ == warmUpLevels) rssAfterWarmUp_ = ResidentMegabytes();
                          })};
    logSubscription_ = engine::Log::MessageReceived().Add([this](const std::string&, const std::string&, engine::LogLevel level) {
        if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) ++errorLines_;
        if (level == engine::LogLevel::Warning) ++warningLines_;
    });
    accounting_.Watch(game);
    started_ = lastFrame_ = std::chrono::steady_clock::now();
    nextProgress_ = progressEvery;
}

void AutoplayReport::Unwatch() {
    // An empty handle means there are no game events left to detach from; the log subscription and
    // the accounting are still undone below.
    if (GameManager* game = game_.Get()) {
        if (gameSubscriptions_.size() == 3) {
            game->SphereExited.Remove(gameSubscriptions_[0]);
            game->LevelObjectCompleted.Remove(gameSubscriptions_[1]);
            game->LevelCompleted.Remove(gameSubscriptions_[2]);
        }
    }
    gameSubscriptions_.clear();
    if (logSubscription_) engine::Log::MessageReceived().Remove(logSubscription_);
    logSubscription_ = 0;
    accounting_.Unwatch();
    game_.Reset();
}

// The handlers capture `this`, so they must be gone before the component is.
void AutoplayReport::OnDestroy() { Unwatch(); }

void AutoplayReport::Update() {
    auto now = std::chrono::steady_clock::now();
    // The first call has no frame before it, only the time since Watch, so it adds nothing to the
    // histogram.
    if (running_) frameMs_.Add(std::chrono::duration<double, std::milli>(now - lastFrame_).count());
    running_ = true;
    lastFrame_ = now;
    // Stands before the early return below, so that the balls are checked on every update and not
    // just when a progress line is due.
    accounting_.Check();
    const engine::GameTime& time = engine::Engine::Instance().Time();
    if (time.time < nextProgress_) return;
    // Steps from the time that was due, not from now, so lateness does not add up: a line due at
    // 10 and printed at 10.02 leaves the next due at 20.
    nextProgress_ += progressEvery;
    GameManager* game = game_.Get();
    double wall = std::chrono::duration<double>(now - started_).count();
    char line[240];
    std::snprintf(line, sizeof line,
                  "autoplay: %.0f s simulated in %.1f s, level %d, %d levels done, %lld balls out, score %d, %d balls, %.1f MB",
                  time.time, wall, game && game->activeLevel() ? game->activeLevel()->LevelNumber : 0, levelsCompleted_,
                  static_cast<long long>(ballsOut_), game ? game->score() : 0, game ? game->numBallsTotal() : 0, ResidentMegabytes());
    engine::Log::Info(line);
}

double AutoplayReport::PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }

double AutoplayReport::ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }

std::string AutoplayReport::ToJson() const {
    const engine::GameTime& time = engine::Engine::Instance().Time();
    GameManager* game = game_.Get();
    engine::StateWriter out;
    out.BeginObject();
    out.Field("frames", time.frameCount);
    out.Field("simulatedSeconds", time.time);
    out.Field("wallSeconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    out.Field("levelsCompleted", levelsCompleted_);
    out.Field("levelObjectsCompleted", levelObjectsCompleted_);
    out.Field("ballsOut", ballsOut_);
    out.Field("score", game ? game->score() : 0);
    out.Field("ballsPerLevelObject", game ? game->numBallsTotal() : 0);
    out.Key("frameMs");
    out.BeginObject();
    out.Field("median", frameMs_.Percentile(0.5));
    out.Field("p99", frameMs_.Percentile(0.99));
    out.EndObject();
    out.Field("maxRssMB", PeakResidentMegabytes());
    out.Field("rssAfterWarmUpMB", rssAfterWarmUp_);
    out.Field("rssAtEndMB", ResidentMegabytes());
    out.Field("accountingViolations", accounting_.Violations());
    out.Field("framesChecked", accounting_.FramesChecked());
    out.Field("errorLines", errorLines_);
    out.Field("warningLines", warningLines_);
    out.EndObject();
    return out.Text() + "\n";
}

}  // namespace Tarnwick::Spindrop
