#pragma once
// What an autoplay run did: levels and level objects completed, balls out, score, frame times,
// memory, log lines at warning and error level, and the ball accounting (BallAccounting.h),
// checked every frame. Prints a progress line every few simulated seconds and writes the report
// as JSON at the end of the run. It keeps the same memory however long the run.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bot/BallAccounting.h"
#include "bot/FrameTimeHistogram.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tarnwick::Spindrop {

class GameManager;

class AutoplayReport : public engine::ComponentOf<AutoplayReport> {
public:
    float progressEvery = 10;  ///< simulated seconds between two progress lines
    int warmUpLevels = 3;      ///< levels completed before the memory after warm-up is taken

    AutoplayReport() = default;
    /// A copy watches nothing until told to.
    AutoplayReport(const AutoplayReport& other) : ComponentOf(other), progressEvery(other.progressEvery), warmUpLevels(other.warmUpLevels) {}
    AutoplayReport& operator=(const AutoplayReport&) = delete;

    /// Starts counting what `game` does, and the log lines.
    void Watch(GameManager& game);
    /// Adds lines logged before Watch (while the scene was made) to the warning and error counts.
    void CountEarlierLines(int warnings, int errors) {
        warningLines_ += warnings;
        errorLines_ += errors;
    }

    int LevelsCompleted() const { return levelsCompleted_; }
    int LevelObjectsCompleted() const { return levelObjectsCompleted_; }
    std::int64_t BallsOut() const { return ballsOut_; }
    /// Ball accounting checks that failed (see BallAccounting).
    int AccountingViolations() const { return accounting_.Violations(); }
    /// Frames whose ball accounting was checked.
    std::int64_t FramesChecked() const { return accounting_.FramesChecked(); }
    /// Log lines at error or exception level since Watch.
    int ErrorLines() const { return errorLines_; }
    /// The report as JSON text.
    std::string ToJson() const;
    /// Peak resident memory of this process so far (MiB); 0 where it cannot be read.
    static double PeakResidentMegabytes();
    /// Resident memory of this process now (MiB); 0 where it cannot be read.
    static double ResidentMegabytes();

    void Update() override;
    void OnDestroy() override;

private:
    void Unwatch();

    engine::Handle<GameManager> game_;
    std::vector<std::uint64_t> gameSubscriptions_;  // SphereExited, LevelObjectCompleted, LevelCompleted
    engine::SubscriptionId logSubscription_ = 0;
    BallAccounting accounting_;
    int levelsCompleted_ = 0, levelObjectsCompleted_ = 0;
    std::int64_t ballsOut_ = 0;
    int errorLines_ = 0, warningLines_ = 0;
    double rssAfterWarmUp_ = 0;  // MiB, taken when warmUpLevels were completed
    FrameTimeHistogram frameMs_;  // wall-clock time between two frames
    std::chrono::steady_clock::time_point started_, lastFrame_;
    bool running_ = false;
    double nextProgress_ = 0;
};

}  // namespace Tarnwick::Spindrop
