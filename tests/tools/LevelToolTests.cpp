/*
 * Runs the built level tool as a separate process and checks its exit codes, its output and the
 * files it writes, against both shipped levels and small hand-made ones. A test writes JSON inputs
 * into its temporary folder, passes their paths through a shell command, then compares the
 * captured streams with exact messages or reads the result back through the game's own level,
 * graph and picture code. Exit code 0 stands for success, 1 for a level or output that fails, and
 * 2 for bad usage or a bad config. The expected texts and numbers depend on the settings in force,
 * so tests that rely on built-in defaults pass a config holding an empty object.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/PngFile.h"
#include "geometry/MazeGenerator.h"
#include "geometry/MazePockets.h"
#include "levels/LevelData.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

namespace fs = std::filesystem;

// The macro must expand to a string literal, because it is joined to the path after it at compile
// time. The tool has to be built before these tests run.
const std::string kTool = SPINDROP_BINARY_DIR "/tools/spindrop-levels";
const fs::path kLevels = fs::path(SPINDROP_SOURCE_DIR) / "assets" / "levels";
const std::string kSettings = (std::filesystem::path(SPINDROP_SOURCE_DIR) / "assets" / "game.json").string();

// The line ends are dropped and a final newline adds no empty entry: "a\nb\n" gives two lines, and
// empty text gives none. Callers therefore check that the list is not empty before taking its
// front or back.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Result {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally, so such a run
    // cannot match an expected code of 0, 1 or 2.
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> OutLines() const { return SplitLines(out); }
    std::vector<std::string> ErrLines() const { return SplitLines(err); }
};

// Binary mode keeps the bytes as they are, which the comparison of generated mazes relies on. A
// file that cannot be opened reads as empty text, so check the exit code of the run that writes a
// file before comparing its content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture object for each test, so each test starts with an empty folder
// of its own and file names may repeat between tests.
class LevelTool : public ::testing::Test {
protected:
    /// Runs the tool with `args`, collecting what it writes to stdout and to stderr.
    Result RunTool(const std::vector<std::string>& args) {
        // popen with "r" hands back stdout only, so stderr goes to a file. That keeps the two
        // streams apart and leaves just one pipe to drain. A second run in the same test
        // overwrites the file, which is why its text is copied into the result.
        const std::string errFile = dir_ / "stderr.txt";
        std::string command = "'" + kTool + "'";
        // The single quotes make the shell pass paths with spaces or special characters unchanged;
        // an argument must not contain a single quote itself.
        for (const auto& a : args) command += " '" + a + "'";
        command += " 2>'" + errFile + "'";
        Result result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        // Reads until the end of the output before pclose waits for the process. A tool that
        // prints more than the pipe can hold would otherwise block on its write and not finish.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code, so the code has to be unpacked, and
        // only when the process ended by exiting.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = ReadFile(errFile);
        return result;
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before its path is returned to be given to the tool. Writing the same name again
    // replaces the content.
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    testsupport::TempDirectory dir_;
};

TEST_F(LevelTool, EveryShippedLevelIsListedAndPassesValidate) {
    const engine::JsonNode list = engine::JsonNode::Parse(ReadFile(kLevels / "levels.json"));
    const std::vector<engine::JsonNode> levels = list["levelInfos"].Elements();
    EXPECT_GE(levels.size(), 30u);
    std::vector<std::string> args = {"validate", "--config", kSettings};
    // Holds the names as the list spells them. They are later compared with bare file names from
    // the folder, so an entry that included a subfolder would not match.
    std::set<std::string> listed;
    std::set<int> shapes;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_GE(levels[i].Count(), 1u) << "level " << i + 1;
        EXPECT_LE(levels[i].Count(), 3u) << "level " << i + 1;
        for (const auto& file : levels[i].Elements()) {
            const fs::path path = kLevels / file.AsString();
            listed.insert(file.AsString());
            args.push_back(path.string());
            shapes.insert(static_cast<int>(LevelData::FromFile(path.string()).LevelType()));
        }
    }
    // The numbers are the level types 0 circle, 1 square and 2 triangle; the shipped set has to
    // include all three and nothing else.
    EXPECT_EQ(shapes, (std::set<int>{0, 1, 2}));
    // No level file in the folder escapes the check.
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(kLevels))
        if (entry.path().extension() == ".json" && entry.path().filename() != "levels.json")
            present.insert(entry.path().filename().string());
    // Equality works in both directions: a level file that the list forgets fails here, and so
    // does a listed name that is absent from the folder.
    EXPECT_EQ(present, listed);

    const Result r = RunTool(args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    ASSERT_FALSE(r.OutLines().empty());
    // The first three arguments are the command, the option and its value; the remaining ones are
    // level files.
    EXPECT_EQ(r.OutLines().back(), "validate: all " + std::to_string(args.size() - 3) + " files passed");
}

TEST_F(LevelTool, ValidateNamesEachFailingFileAndItsProblem) {
    // With the default values: cells 2 units wide around a 3 × 3 room. The open one is a ring
    // corridor round the room, open to it and to the outside on the left.
    const std::string open = Write("open.json", R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1,
        "removedVertSections": "0_2_1_2_1_0_2_0_3_0_4_0_1_4_2_4_3_4_4_4", "removedHorSections": "0_1_0_2_0_3_0_4_4_1_4_2_4_3_4_4"})");
    // The removed sections are read as pairs of numbers, so three pieces leave one without a
    // partner.
    const std::string broken = Write("broken.json", R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1, "removedVertSections": "0_2_1"})");
    // With nothing removed, the ring corridor is sealed. The grid is 3 + 2 × 1 = 5 cells wide, so
    // 25 - 9 = 16 cells lie around the room: the three named in the pocket message and "13 more".
    const std::string closed = Write("closed.json", R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1})");
    const std::string empty = Write("empty.json", R"({"levelType": 0, "numInnerRings": 2, "numStraightWalls": 0})");
    const std::string shape = Write("shape.json", R"({"levelType": 3})");
    const Result r = RunTool({"validate", "--config", Write("defaults.json", "{}"), open, broken, closed, empty, shape});
    EXPECT_EQ(r.exitCode, 1);
    // The whole output is compared, so the order matters: files are reported in argument order,
    // one file may give several lines (the closed maze gives two), and the summary counts files
    // rather than lines.
    EXPECT_EQ(r.OutLines(), (std::vector<std::string>{
                             open + ": ok",
                             broken + ": \"removedVertSections\" has an odd number of pieces (3)",
                             closed + ": no way out: a ball of diameter 0.25 cannot roll from the spawn region to the outside",
                             closed + ": pocket: column 0, row 0; column 1, row 0; column 2, row 0; and 13 more open to no cell nearer "
                                      "the outside, so balls that fall in stay while the maze turns",
                             empty + ": the maze has no walls",
                             shape + ": \"levelType\" 3 is not a shape (0 circle, 1 square, 2 triangle)",
                             "validate: 4 of 5 files failed",
                         }));
}

// The limits can be checked by hand. Rings lie between radii 1 and 6: five inner rings make six
// bands of 5 / 6 = 0.833 units, while six would make bands of 0.714, below 0.75. On the rim, 2π ×
// 6 / 50 = 0.754 still fits and 51 sections would give 0.739. A square 10 units wide holds 13
// cells of 0.769, but 14 would be 0.714 wide.
TEST_F(LevelTool, CountsBeyondWhatTheShapeHoldsAreRejectedWithTheReason) {
    // Default values: 0.25 balls, walls 0.5 thick, so a passage needs 0.75 units.
    const std::string rings = Write("rings.json", R"({"levelType": 0, "numInnerRings": 7, "numStraightWalls": 8})");
    const std::string sections = Write("sections.json", R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 60})");
    const std::string grid = Write("grid.json", R"({"levelType": 1, "gridMiddleSize": 301, "gridOuterSize": 0})");
    const std::string rows = Write("rows.json", R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1000})");
    struct Case {
        std::string command, file, reason;
    };
    // Two commands take turns so that both are shown to refuse such counts. The sums in the
    // messages come from the files above, such as 1 + 3 × 1000 = 3001 for the triangle.
    const std::vector<Case> cases = {
        {"validate", rings, "\"numInnerRings\" is 7; at most 5 fit, or the band between two rings is narrower than a ball and a wall"},
        {"inspect", sections, "\"numStraightWalls\" is 60; at most 50 fit, or a section of the rim is narrower than a ball and a wall"},
        {"validate", grid,
         "\"gridMiddleSize\" + 2 * \"gridOuterSize\" is 301; at most 13 fit, or a cell is narrower than a ball and a wall"},
        {"inspect", rows,
         "\"innerTriangleSize\" + 3 * \"numOuterTriangles\" is 3001; at most 13 fit, or a small triangle's side is narrower than a ball and a wall"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool({c.command, "--config", Write("defaults.json", "{}"), c.file});
        EXPECT_EQ(r.exitCode, 1) << c.file;
        // The verdict on a file is the regular output of validate, so it is on stdout; for
        // inspect, stdout carries the JSON and problems go to stderr.
        const std::vector<std::string> lines = c.command == "validate" ? r.OutLines() : r.ErrLines();
        ASSERT_FALSE(lines.empty()) << c.file;
        EXPECT_EQ(lines.front(), c.file + ": " + c.reason);
    }
}

TEST_F(LevelTool, UsageAndConfigErrorsExitWithTwo) {
    // This maze is closed and would fail validate with code 1, so a code of 2 shows that the run
    // stopped at the arguments or the config instead.
    const std::string level = Write("level.json", R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1})");
    const std::string badKey = Write("bad-key.json", R"({"wallThickness": "thick"})");
    const std::string badCount = Write("bad-count.json", R"({"maxNumBalls": 2.5})");
    const std::string notObject = Write("array.json", "[]");
    const std::string missing = dir_ / "missing.json";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Only the first stderr line is compared, so the tool may print more after it. The /dev/zero
    // case needs a refusal before reading, since that device has no end.
    const std::vector<Case> cases = {
        {{"validate"}, "spindrop-levels validate: no level files given"},
        {{"validate", "--colour", "red", level}, "spindrop-levels validate: unknown option --colour"},
        {{"validate", level, "--config"}, "spindrop-levels validate: option --config needs a value"},
        {{"validate", "--config", missing, level}, "spindrop-levels: config " + missing + ": cannot be read (No such file or directory)"},
        {{"validate", "--config", "/dev/zero", level}, "spindrop-levels: config /dev/zero: cannot be read (not a regular file)"},
        {{"inspect", "--config", badKey, level},
         "spindrop-levels: config " + badKey + ": \"wallThickness\" is \"thick\"; it must be a number from 0.001 to 100"},
        {{"validate", "--config", badCount, level},
         "spindrop-levels: config " + badCount + ": \"maxNumBalls\" is 2.5; it must be a whole number from 1 to 10000"},
        {{"validate", "--config", notObject, level}, "spindrop-levels: config " + notObject + ": holds no JSON object (the top level is an array)"},
        {{"preview", level}, "spindrop-levels preview: give the picture file with -o OUT.png"},
        {{"generate", "--shape", "hexagon", "--seed", "1", "-o", level}, "spindrop-levels generate: --shape must be circle, square or triangle"},
        {{"generate", "--shape", "square", "--seed", "1", "--rings", "2", "-o", level},
         "spindrop-levels generate: --rings is not a size of a square maze"},
        {{"generate", "--shape", "square", "--seed", "1", "--exits", "99", "-o", level},
         "spindrop-levels generate: --exits must be a whole number from 1 to 28 for this maze"},
    };
    for (const auto& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        ASSERT_FALSE(r.ErrLines().empty()) << c.message;
        EXPECT_EQ(r.ErrLines().front(), c.message);
    }
    EXPECT_EQ(RunTool({"rotate"}).exitCode, 2);
}

TEST_F(LevelTool, GenerateMakesMazesWithoutDeadEndsOrPocketsThatValidate) {
    // The position of the two numbers matters: elements 3 and 5 are converted below and passed to
    // ShapeMaze in this order, and element 1 names the shape in failure messages.
    const std::vector<std::vector<std::string>> shapes = {
        {"--shape", "circle", "--rings", "2", "--sections", "8"},
        {"--shape", "square", "--middle", "3", "--outer", "2"},
        {"--shape", "triangle", "--inner", "4", "--outer", "1"},
    };
    for (const auto& shape : shapes) {
        const std::string file = dir_ / "maze.json", again = dir_ / "again.json", other = dir_ / "other.json";
        auto generate = [&](const std::string& seed, const std::string& out) {
            std::vector<std::string> args = {"generate", "--seed", seed, "--exits", "2", "--config", kSettings, "-o", out};
            args.insert(args.end(), shape.begin(), shape.end());
            return RunTool(args);
        };
        // The first maze is examined in detail; two more runs at the end of the loop compare
        // seeds.
        const Result r = generate("7", file);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const LevelData data = LevelData::FromFile(file);
        // The graph is rebuilt from the shape and the sizes asked for, and the file supplies only
        // which walls are missing. The sizes must match those given to generate, or the removed
        // sections would be applied to a different maze.
        const MazeGraph graph = ShapeMaze(data.LevelType(), std::stoi(shape[3]), std::stoi(shape[5]));
        // Runs parallel to graph.walls: entry i tells whether wall i is left out.
        const std::vector<bool> removed = RemovedWalls(graph, data);
        // Every cell outside the spawn region that has two neighbouring cells or more has two
        // openings or more (a triangle's corner has one neighbour: a nook, not a dead end), at
        // least two lead out, and no stretch of cells is closed to the outside.
        std::vector<int> openings(static_cast<size_t>(graph.numCells), 0), neighbours(static_cast<size_t>(graph.numCells), 0);
        std::vector<bool> inSpawnRegion(static_cast<size_t>(graph.numCells), false);
        int exits = 0;
        for (size_t i = 0; i < graph.walls.size(); ++i) {
            const MazeWall& w = graph.walls[i];
            // A wall counts for the cells on both sides. A gap to the outside is an opening for
            // its inner cell but adds no neighbour, so a border cell with one way in and one exit
            // has two openings. Walls that are never built mark the spawn region and are not
            // counted as openings.
            for (int cell : {w.cellA, w.cellB}) {
                if (cell == MazeWall::kOutside) continue;
                if (w.neverBuilt) inSpawnRegion[static_cast<size_t>(cell)] = true;
                if (removed[i] && !w.neverBuilt) ++openings[static_cast<size_t>(cell)];
                if (w.cellA != MazeWall::kOutside && w.cellB != MazeWall::kOutside) ++neighbours[static_cast<size_t>(cell)];
            }
            if (removed[i] && (w.cellA == MazeWall::kOutside || w.cellB == MazeWall::kOutside)) ++exits;
        }
        for (int cell = 0; cell < graph.numCells; ++cell) {
            // The spawn cell is tested separately because the loop above marks a cell only if a
            // never-built wall touches it.
            if (inSpawnRegion[static_cast<size_t>(cell)] || cell == graph.spawnCell || neighbours[static_cast<size_t>(cell)] < 2) continue;
            EXPECT_GE(openings[static_cast<size_t>(cell)], 2) << shape[1] << ": a dead end at " << graph.cellNames[static_cast<size_t>(cell)];
        }
        EXPECT_GE(exits, 2) << shape[1];
        EXPECT_TRUE(FindMazePockets(graph, removed).empty()) << shape[1];
        EXPECT_EQ(RunTool({"validate", "--config", kSettings, file}).exitCode, 0) << shape[1];
        // Asserted, since two runs that wrote no file would read as equal empty texts.
        ASSERT_EQ(generate("7", again).exitCode, 0);
        ASSERT_EQ(generate("8", other).exitCode, 0);
        EXPECT_EQ(ReadFile(file), ReadFile(again)) << shape[1] << ": the same seed makes the same maze";
        EXPECT_NE(ReadFile(file), ReadFile(other)) << shape[1];
    }
}

TEST_F(LevelTool, WithoutAConfigTheGamesOwnValuesApply) {
    // What generate makes with no --config passes validate with the game's config; a maze made
    // for the built-in defaults (thicker walls, smaller balls), whose channels would wedge the
    // game's balls, fails validate without one.
    const std::string out = dir_ / "made.json";
    ASSERT_EQ(RunTool({"generate", "--shape", "circle", "--seed", "7", "-o", out}).exitCode, 0);
    EXPECT_EQ(RunTool({"validate", "--config", kSettings, out}).exitCode, 0);
    // An empty object overrides the game's values with the built-in defaults. The maze has 4 + 2 ×
    // 4 = 12 cells a side, within the 13 that the defaults allow, so generate accepts it.
    const std::string defaults = Write("defaults.json", "{}"), narrow = dir_ / "narrow.json";
    ASSERT_EQ(RunTool({"generate", "--shape", "square", "--middle", "4", "--outer", "4", "--seed", "3", "--config", defaults, "-o", narrow})
                  .exitCode,
              0);
    const Result r = RunTool({"validate", narrow});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_FALSE(r.OutLines().empty());
    // Only the start of the line is fixed. The word "jam" matters: it shows that the maze was
    // refused for its channel width and not for having too many cells.
    EXPECT_TRUE(r.OutLines().front().starts_with(narrow + ": jam: channels 0.533 wide")) << r.OutLines().front();
}

TEST_F(LevelTool, GenerateWritesNothingThatWouldFailValidate) {
    const std::string out = dir_ / "too-big.json";
    // Seven bands of cells around a room of three: more cells than the square holds.
    const Result r = RunTool({"generate", "--shape", "square", "--seed", "1", "--middle", "3", "--outer", "7", "--config", kSettings, "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    // The refusal gives the same kind of reason as validate, indented and without a file path, as
    // no file exists yet. The sum is 3 + 2 × 7 = 17.
    EXPECT_EQ(r.ErrLines(), (std::vector<std::string>{"spindrop-levels generate: this maze would not pass validate with these settings:",
                                                   "  \"gridMiddleSize\" + 2 * \"gridOuterSize\" is 17; at most 16 fit, or a cell is "
                                                   "narrower than a ball and a wall"}));
    // The folder is new, so a file found here could only have come from this run.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(LevelTool, InspectPrintsThePiecesOfEachFileAsJson) {
    const std::string small = Write("small.json", R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 1})");
    const std::string broken = Write("broken.json", R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 1, "removedHorSections": "9_9"})");
    const std::string triangle = Write("triangle.json", R"({"levelType": 2, "innerTriangleSize": 1})");
    const std::string config = Write("config.json", R"({"squareLevelSize": 4, "wallLength": 0.5})");
    const Result r = RunTool({"inspect", "--config", config, small, broken, triangle});
    // One bad file makes the exit code 1, yet the files before and after it are still printed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.ErrLines(),
              (std::vector<std::string>{broken + ": pair 9_9 of \"removedHorSections\" lies outside its table of 4 rows by 4 columns"}));
    const auto lines = r.OutLines();
    ASSERT_EQ(lines.size(), 2u) << r.out;

    const engine::JsonNode square = engine::JsonNode::Parse(lines[0]);
    EXPECT_EQ(square["file"].AsString(), small);
    EXPECT_EQ(square["levelType"].AsInt(), 1);
    EXPECT_NEAR(square["outsideColliderSize"].AsDouble(), 5.656854, 1e-6);  // 4√2
    // A middle of 1 with one cell around it gives 3 cells a side: 3 × 4 = 12 vertical and 12
    // horizontal segments, none removed.
    ASSERT_EQ(square["pieces"].Count(), 24u);
    const engine::JsonNode first = square["pieces"][0];
    EXPECT_EQ(first["parent"].AsString(), "main-level-obj");
    ASSERT_EQ(first["corners"].Count(), 8u);
    // Vertical segment (0, 0) from (-4, 4) down one cell of 8/3, 0.25 thick on each side.
    EXPECT_EQ(first["corners"][0].Dump(), "[-4.25,4.25,-0.5]");
    // Corner 7 is at the lower end of the segment, which also reaches half a thickness past the
    // grid point: 4 - 2.667 - 0.25 = 1.083.
    EXPECT_NEAR(first["corners"][7][1].AsDouble(), 4 - 8.0 / 3 - 0.25, 1e-6);

    const engine::JsonNode tri = engine::JsonNode::Parse(lines[1]);
    EXPECT_EQ(tri["pieces"][0]["parent"].AsString(), "triangle-container");
    // About 1.443. The offset is along y, where a triangle's turning point and the middle of its
    // height differ.
    EXPECT_NEAR(tri["activeLevelOffset"][1].AsDouble(), 5 * 0.8660254 / 3, 1e-6);
}

// The scale is 100 pixels for 6.25 × 1.06 = 6.625 units, about 15.1 pixels a unit. So x = 6 falls
// at 100 + 90.6, pixel 190, and ring 0, at radius 1, lies 15 pixels from the centre. Walls are
// bright and the background is dark, so the red channel alone tells them apart.
TEST_F(LevelTool, PreviewDrawsTheWallsAndTheirGaps) {
    // Default sizes: rings at radii 1 and 6; section 1 of the rim (60 to 120 degrees, around -x) is left out.
    const std::string level = Write("level.json", R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 6, "removedCircleSections": "1_1"})");
    const std::string out = dir_ / "level.png";
    const Result r = RunTool({"preview", "--size", "200", "--config", Write("defaults.json", "{}"), level, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    engine::PixelImage picture;
    ASSERT_TRUE(engine::ReadPng(out, picture));
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 200);
    // The picture spans the rim's outer face (6.25) plus 6 %: world x = ±6 lies at pixels 9 and 190.
    EXPECT_GT(picture.At(190, 100)[0], 200) << "the rim at +x is drawn";
    EXPECT_LT(picture.At(9, 100)[0], 60) << "the rim at -x is open";
    EXPECT_GT(picture.At(100, 100 + 15)[0], 200) << "ring 0 above the centre";
    // A picture that cannot be written is a failure of the output, code 1, and not a usage error,
    // code 2.
    EXPECT_EQ(RunTool({"preview", level, "-o", dir_ / "no-such-dir/x.png"}).exitCode, 1);
}

// A triangle turns about a point nearer its base than its apex; its picture is still centred.
TEST_F(LevelTool, APreviewOfATriangleIsCentredOnItsWalls) {
    std::vector<fs::path> triangles;  // a shipped triangle, whichever the list holds
    for (const auto& entry : fs::directory_iterator(kLevels))
        if (entry.path().filename().string().ends_with("-triangle.json")) triangles.push_back(entry.path());
    ASSERT_FALSE(triangles.empty());
    // Directory order is unspecified; sorting makes each run pick the same level.
    std::sort(triangles.begin(), triangles.end());
    const std::string level = Write("triangle.json", engine::Files::Read(triangles.front().string()).value_or(""));
    const std::string out = dir_ / "triangle.png";
    const Result r = RunTool({"preview", "--size", "200", level, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    engine::PixelImage picture;
    ASSERT_TRUE(engine::ReadPng(out, picture));
    // The bounds start inside out so that the first bright pixel sets all four; bottom remains -1
    // if there is none.
    int top = picture.height, bottom = -1, left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y)[0] > 150) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0) << "no walls drawn";
    // Compares the margins: with 200 rows, a top of 10 matches a bottom of 189, because 199 - 189
    // = 10. Three pixels of difference are allowed.
    EXPECT_NEAR(top, picture.height - 1 - bottom, 3) << "as much room above the walls as below";
    EXPECT_NEAR(left, picture.width - 1 - right, 3) << "as much room left as right";
}

}  // namespace
}  // namespace Tarnwick::Spindrop
