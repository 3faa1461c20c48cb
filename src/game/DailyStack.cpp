#include "game/DailyStack.h"

#include <array>
#include <utility>

#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/base/RandomSequence.h"
#include "geometry/MazeGenerator.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

namespace {

struct MazeSize {
    int first, second;  ///< the shape's two counts, as the level file holds them
};

// Sizes the shipped levels 10 to 22 use, the middle of the curve, leaving out the largest of
// them (circles of four rings, squares of four cells and more a side), on which the planning bot
// took up to ten minutes with 30 balls; three exits, so that a player who turns without planning
// clears a stack in a minute or two (with two, some days took over three minutes).
constexpr std::array<MazeSize, 3> kCircleSizes{{{1, 8}, {2, 8}, {2, 10}}};
constexpr std::array<MazeSize, 3> kSquareSizes{{{2, 2}, {3, 1}, {3, 2}}};
constexpr std::array<MazeSize, 3> kTriangleSizes{{{4, 1}, {5, 1}, {6, 1}}};
constexpr int kExits = 3;
constexpr int kTriesPerMaze = 16;  // seeds tried for one maze before the day gives up
constexpr std::uint64_t kDailySalt = 0x6461696C796D617Aull;

const std::array<MazeSize, 3>& SizesOf(LevelData::Type shape) {
    switch (shape) {
        case LevelData::Type::Square: return kSquareSizes;
        case LevelData::Type::Triangle: return kTriangleSizes;
        default: return kCircleSizes;
    }
}

}  // namespace

std::uint64_t DailySeed(CalendarDay day) {
    // Through the mixer, so neighbouring days get unrelated seeds.
    return engine::RandomSequence(kDailySalt ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(day.number))).Next();
}

std::vector<std::string> MakeDailyStack(CalendarDay day, const GeometrySettings& settings, const BallSettings& balls) {
    engine::RandomSequence random(DailySeed(day));
    std::array<LevelData::Type, 3> shapes{LevelData::Type::Circle, LevelData::Type::Square, LevelData::Type::Triangle};
    for (std::size_t i = shapes.size() - 1; i > 0; --i) std::swap(shapes[i], shapes[random.Below(i + 1)]);

    std::vector<std::string> files;
    std::string described;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const auto& sizes = SizesOf(shapes[k]);
        const MazeSize size = sizes[random.Below(sizes.size())];
        static constexpr std::array<const char*, 3> kShapeNames{"circle", "square", "triangle"};
        described += std::string(described.empty() ? "" : ", ") + kShapeNames[static_cast<std::size_t>(shapes[k])] + " " +
                     std::to_string(size.first) + "x" + std::to_string(size.second);
        GeneratedMaze maze;
        for (int attempt = 0; attempt < kTriesPerMaze && maze.text.empty(); ++attempt) {
            const std::uint64_t seed = random.Next();
            maze = GenerateMaze(shapes[k], size.first, size.second, seed, kExits, settings, balls,
                                "daily " + day.Iso() + " maze " + std::to_string(k + 1) + " seed " + std::to_string(seed));
        }
        if (maze.text.empty()) {
            engine::Log::Error("DailyMaze", "no maze " + std::to_string(k + 1) + " of " + day.Iso() + " passes the level check: " +
                               (maze.problems.empty() ? std::string("no reason given") : maze.problems.front()));
            return {};
        }
        files.push_back(std::move(maze.text));
    }
    engine::Log::Info("DailyMaze", "The stack of " + day.Iso() + ": " + described);
    return files;
}

std::string DailyStackDigest(const std::vector<std::string>& files) {
    std::string all;
    for (const std::string& file : files) all += file + "\n";
    return Utilities::CalculateMD5Hash(all);
}

}  // namespace Tarnwick::Spindrop
