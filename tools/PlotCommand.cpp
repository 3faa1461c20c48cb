/*
 * Draws a PNG line chart from a text file whose rows hold a level and then one value per curve.
 * All rows are read before drawing, because the largest value fixes the vertical scale. Later
 * strokes overwrite earlier ones, so the grid goes first, then the axes, then the curves.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "CommandLine.h"
#include "engine/io/PngFile.h"

namespace Tarnwick::Spindrop::LevelTool {

namespace {

using Colour = std::array<std::uint8_t, 3>;

constexpr int kWidth = 1200, kHeight = 600, kMargin = 40;
constexpr float kGridSeconds = 30;  // a horizontal line every half minute
constexpr int kGridLevels = 10;     // a vertical line every ten levels
// One colour per column after the level number: casual 15 and 45 balls, planner 15 and 45 balls.
constexpr std::array<Colour, 4> kSeriesColours = {{{232, 106, 30}, {240, 190, 90}, {40, 110, 200}, {130, 190, 240}}};

class Canvas {
public:
    // Filling every byte with 255 gives opaque white; Dot changes only red, green and blue, so
    // alpha stays at 255.
    Canvas() { image_.width = kWidth, image_.height = kHeight, image_.rgba.assign(static_cast<size_t>(kWidth * kHeight * 4), 255); }
    // Paints a square of side 2 * radius + 1, so radius 0 is a single pixel. Pixels outside the
    // picture are skipped, which lets lines run over the border.
    void Dot(int x, int y, Colour c, int radius = 1) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
                std::uint8_t* p = &image_.rgba[(static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)) * 4];
                p[0] = c[0], p[1] = c[1], p[2] = c[2];
            }
    }
    void Line(float x0, float y0, float x1, float y1, Colour c, int radius) {
        // One step more than the longer side keeps neighbouring dots less than a pixel apart, and
        // keeps the divisor above zero for a line of no length. From (0, 0) to (10, 4) it takes 11
        // steps.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), c, radius);
        }
    }
    const engine::PixelImage& Image() const { return image_; }

private:
    engine::PixelImage image_;  // rows bottom to top, so y grows upward
};

}  // namespace

int RunPlot(const std::vector<std::string>& args) {
    CommandLine commandLine;
    std::string error;
    if (ParseCommandLine(args, {"-o"}, commandLine, error) && (commandLine.files.size() != 1 || !commandLine.Has("-o")))
        error = "give one file of rows LEVEL SECONDS... and the picture with -o OUT.png";
    if (!error.empty()) {
        std::fprintf(stderr, "spindrop-levels plot: %s\n", error.c_str());
        return 2;
    }
    std::ifstream in(commandLine.files[0]);
    std::vector<std::vector<float>> rows;
    // Starting at one grid step keeps `top` at 30 or more, so y() never divides by zero.
    float most = kGridSeconds;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<float> row;
        // Stops at the first field that is not a number: `12 40.5 x 3` gives 12 and 40.5.
        for (float v; fields >> v;) row.push_back(v);
        if (row.size() < 2) continue;
        for (size_t k = 1; k < row.size(); ++k) most = std::max(most, row[k]);
        rows.push_back(std::move(row));
    }
    // A file that could not be opened also ends here, since it yields no lines.
    if (rows.empty()) {
        std::fprintf(stderr, "spindrop-levels plot: %s holds no rows\n", commandLine.files[0].c_str());
        return 1;
    }
    // Rounds up to a grid line: a largest value of 75 gives 90.
    const float top = std::ceil(most / kGridSeconds) * kGridSeconds;
    // Taken from the last row, not the largest level, so rows should be in ascending order.
    const float levels = std::max(1.0f, rows.back()[0]);
    // Level 1 lands on the left margin and the last level on the right one: with 101 levels, level
    // 51 is at 40 + 1120 * 50 / 100 = 600. The inner max avoids a zero divisor when level 1 is the
    // last.
    auto x = [&](float level) { return kMargin + (kWidth - 2 * kMargin) * (level - 1) / std::max(1.0f, levels - 1); };
    auto y = [&](float seconds) { return kMargin + (kHeight - 2 * kMargin) * seconds / top; };
    Canvas canvas;
    const Colour grid{225, 225, 225}, axis{90, 90, 90};
    for (float s = kGridSeconds; s <= top; s += kGridSeconds) canvas.Line(x(1), y(s), x(levels), y(s), grid, 0);
    for (int l = kGridLevels; l <= static_cast<int>(levels); l += kGridLevels)
        canvas.Line(x(static_cast<float>(l)), y(0), x(static_cast<float>(l)), y(top), grid, 0);
    canvas.Line(x(1), y(0), x(levels), y(0), axis, 1);
    canvas.Line(x(1), y(0), x(1), y(top), axis, 1);
    // The test comes before the decrement, so the unsigned k runs from 3 down to 0 without
    // wrapping.
    for (size_t k = kSeriesColours.size(); k-- > 0;)  // the casual player's curves drawn last, on top
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].size() > k + 1 && rows[i - 1].size() > k + 1)
                canvas.Line(x(rows[i - 1][0]), y(rows[i - 1][k + 1]), x(rows[i][0]), y(rows[i][k + 1]), kSeriesColours[k], k == 0 ? 2 : 1);
    return engine::WritePng(commandLine.Option("-o"), canvas.Image()) ? 0 : 1;
}

}  // namespace Tarnwick::Spindrop::LevelTool
