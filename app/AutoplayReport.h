#pragma once
// What an autoplay run did: levels and level objects completed, balls out, score, frame times
// and peak memory. Prints a progress line every few simulated seconds and writes the report
// as JSON at the end of the run.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Tarnwick::Spindrop {

class GameManager;

class AutoplayReport : public engine::ComponentOf<AutoplayReport> {
public:
    float progressEvery = 10;  ///< simulated seconds between two progress lines

    /// Starts counting what `game` does.
    void Watch(GameManager& game);

    int LevelsCompleted() const { return levelsCompleted_; }
    int LevelObjectsCompleted() const { return levelObjectsCompleted_; }
    std::int64_t BallsOut() const { return ballsOut_; }
    /// The report as JSON text.
    std::string ToJson() const;
    /// Peak resident memory of this process so far (MiB); 0 where it cannot be read.
    static double PeakResidentMegabytes();

    void Update() override;

private:
    engine::Handle<GameManager> game_;
    int levelsCompleted_ = 0, levelObjectsCompleted_ = 0;
    std::int64_t ballsOut_ = 0;
    std::vector<float> frameMs_;
    std::chrono::steady_clock::time_point started_, lastFrame_;
    bool running_ = false;
    double nextProgress_ = 0;
};

}  // namespace Tarnwick::Spindrop
