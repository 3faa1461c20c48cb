// The game in a window, as a player first sees it: the balls of level 1 are drawn large enough
// to read, and wall edges blend into the background through in-between colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "GameRun.h"
#include "Runner.h"
#include "engine/io/PngFile.h"
#include "support/TempDirectory.h"

using namespace Tarnwick::Spindrop;

namespace {

struct ScreenSize {
    int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }

/// The shipped ball colours are warm oranges first: lit or shaded, a ball pixel stays red-heavy.
bool IsBallPixel(const std::uint8_t* p) { return p[0] > 120 && p[0] > p[1] + 50 && p[1] > p[2] + 20; }

/// Grey enough to be a wall or its edge: all channels close together.
int Grey(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }
bool IsNeutral(const std::uint8_t* p) { return std::abs(p[0] - p[2]) < 30 && std::abs(p[1] - p[2]) < 30; }

class GameScreenshot : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(GameScreenshot, BallsAreLargeAndWallEdgesAreSmooth) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    const ScreenSize& size = GetParam();
    std::filesystem::path dir = std::filesystem::path(SPINDROP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    testsupport::TempDirectory data;
    Options options;
    options.frames = 30;  // the balls have settled into the bottom of the first ring
    options.screenWidth = size.width;
    options.screenHeight = size.height;
    options.dataDir = data.Path();
    options.consentEndpoint = "http://127.0.0.1:9";
    options.screenshotFile = (dir / ("game-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")).string();
    ASSERT_EQ(RunApp(options, ComposeGame), kExitOk);
    engine::PixelImage image;
    ASSERT_TRUE(engine::ReadPng(options.screenshotFile, image));
    ASSERT_EQ(image.width, size.width);

    int ballPixels = 0, edges = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 1; x + 1 < image.width; ++x) {
            const std::uint8_t* p = image.At(x, y);
            ballPixels += IsBallPixel(p) ? 1 : 0;
            // A pixel halfway between the dark background and a light wall, beside both.
            const std::uint8_t *left = image.At(x - 1, y), *right = image.At(x + 1, y);
            if (IsNeutral(p) && IsNeutral(left) && IsNeutral(right) && Grey(p) > 90 && Grey(p) < 170 &&
                std::min(Grey(left), Grey(right)) < 60 && std::max(Grey(left), Grey(right)) > 190)
                ++edges;
        }
    // 15 balls of at least 10 pixels across show some 60 pixels each, even where they overlap.
    EXPECT_GE(ballPixels, 15 * 60);
    EXPECT_GE(edges, 20) << "wall edges with an in-between pixel";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenshot, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
