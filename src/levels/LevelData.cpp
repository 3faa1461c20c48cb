/*
 * Turns one level file into counts and tables of left-out walls. Every value getter goes through
 * Data(), which asks IsValid(), which runs Load(); state_ lets that parse happen once and
 * remembers whether it worked. Load() takes the text from disk or from memory and hands it to
 * ParseLevelFile(), which picks a parser by shape. A shape parser must read its counts first,
 * because they size the tables that the section pair lists are then checked against and applied
 * to. Results gather in a local Contents and reach contents_ only when the whole file was
 * accepted.
 */
#include "levels/LevelData.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace Tarnwick::Spindrop {

namespace {

/// `rows` rows of `columns` false entries (none where a count is 0 or less).
LevelData::RemovedWallTable MakeTable(std::int64_t rows, std::int64_t columns) {
    if (rows <= 0) return {};
    // With rows but no columns the result is a list of empty rows: a circle of 3 rings and 0
    // straight walls gets 5 of them, and every pair aimed at it is rejected as out of range.
    return LevelData::RemovedWallTable(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns > 0 ? columns : 0), false));
}

/// Reads count `key` into `out`; false (with `error`) when it lies outside [0, kMaxCount].
bool ReadCount(const engine::JsonNode& json, const char* key, std::int32_t& out, std::string& error) {
    out = json[key].AsInt();
    if (out >= 0 && out <= LevelData::kMaxCount) return true;
    error = "\"" + std::string(key) + "\" is " + std::to_string(out) + "; counts must lie between 0 and " +
            std::to_string(LevelData::kMaxCount);
    return false;
}

/// A decimal integer with optional sign and surrounding white space; false for anything else.
/// Values beyond 64 bits are kept as the largest magnitude, which lies outside every table.
bool ParseInteger(std::string_view piece, std::int64_t& out) {
    // from_chars accepts neither leading white space nor a plus sign, so both are stripped by
    // hand. The casts matter because isspace is undefined for negative char values.
    size_t b = 0, e = piece.size();
    while (b < e && std::isspace(static_cast<unsigned char>(piece[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(piece[e - 1]))) --e;
    if (b < e && piece[b] == '+') ++b;
    // An empty piece, as between the underscores of "1__2", ends here; this also guarantees that
    // piece[b] exists below.
    if (b == e) return false;
    auto [ptr, ec] = std::from_chars(piece.data() + b, piece.data() + e, out);
    // On overflow from_chars leaves out untouched but still moves ptr past the digits, so the sign
    // picks the extreme and trailing characters are still refused.
    if (ec == std::errc::result_out_of_range) {
        out = piece[b] == '-' ? INT64_MIN : INT64_MAX;
        return ptr == piece.data() + e;
    }
    // Without the check on ptr, "3x" would pass as 3.
    return ec == std::errc() && ptr == piece.data() + e;
}

/// Applies the section pair list of `key` ("row_column_row_column...") to `table`. The whole
/// list is checked before any entry is set, and the caller drops the table on failure.
bool ApplySectionPairs(const engine::JsonNode& json, const char* key, LevelData::RemovedWallTable& table, std::string& error) {
    const std::string list = json[key].AsString();
    if (list.empty()) return true;
    // The pieces are views into list, so list has to stay alive and unchanged until the last
    // message is built. "0_3_2_1" gives four pieces and marks [0][3] and [2][1]; a trailing
    // underscore adds an empty piece, so "0_3_" fails the parity check with three.
    std::vector<std::string_view> pieces;
    std::string_view rest(list);
    for (;;) {
        size_t cut = rest.find('_');
        pieces.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    const std::string name = "\"" + std::string(key) + "\"";
    if (pieces.size() % 2 != 0) {
        error = name + " has an odd number of pieces (" + std::to_string(pieces.size()) + ")";
        return false;
    }
    std::vector<std::int64_t> values(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!ParseInteger(pieces[i], values[i])) {
            error = "piece " + std::to_string(i + 1) + " of " + name + " (\"" + std::string(pieces[i]) + "\") is not an integer";
            return false;
        }
    const std::int64_t rows = static_cast<std::int64_t>(table.size());
    // All rows made by MakeTable have equal length, so the first one speaks for the table; a table
    // without rows has no first one to ask.
    const std::int64_t columns = rows > 0 ? static_cast<std::int64_t>(table[0].size()) : 0;
    // Range check and marking go pair by pair, so earlier pairs are already marked when a later
    // one fails. Load() then discards the whole Contents, and no getter sees the half-marked
    // table. A repeated pair just sets its flag again.
    for (size_t i = 0; i < values.size(); i += 2) {
        std::int64_t row = values[i], column = values[i + 1];
        if (row < 0 || row >= rows || column < 0 || column >= columns) {
            error = "pair " + std::string(pieces[i]) + "_" + std::string(pieces[i + 1]) + " of " + name +
                    " lies outside its table of " + std::to_string(rows) + " rows by " + std::to_string(columns) + " columns";
            return false;
        }
        table[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
    }
    return true;
}

}  // namespace

LevelData::LevelData(std::string fileName, std::string contents, bool fromDisk)
    : fileName_(std::move(fileName)), text_(std::move(contents)), fromDisk_(fromDisk) {}

LevelData LevelData::FromText(std::string fileName, std::string contents) {
    return LevelData(std::move(fileName), std::move(contents), false);
}

// The path doubles as the name in messages, and fromDisk_ tells Load() to read it; an empty text_
// could not signal that, since FromText may be given empty text too.
LevelData LevelData::FromFile(std::string path) { return LevelData(std::move(path), {}, true); }

bool LevelData::IsValid() const {
    Load();
    return state_ == State::Loaded;
}

// Const because getters trigger it; the fields it fills are mutable. Any state but Unloaded
// returns at once, so a failed file is neither read nor logged again.
void LevelData::Load() const {
    if (state_ != State::Unloaded) return;
    std::string error;
    std::optional<std::string> text = fromDisk_ ? engine::Files::Read(fileName_, &error) : std::optional<std::string>(text_);
    Contents parsed;
    if (!text) {
        error = "cannot be read (" + error + ")";
    } else if (ParseLevelFile(*text, parsed, error)) {
        contents_ = std::move(parsed);
        state_ = State::Loaded;
        return;
    }
    // The text does not change, so a second parse would fail the same way: report it once.
    state_ = State::Failed;
    // error_ leaves out the file name, which only the log line adds.
    error_ = error;
    engine::Log::Error("LevelData", fileName_ + ": " + error);
}

bool LevelData::ParseLevelFile(std::string_view text, Contents& out, std::string& error) const {
    std::string parseError;
    engine::JsonNode json = engine::JsonNode::Parse(text, &parseError);
    if (!json.IsObject()) {
        error = "holds no JSON object (" + (json.IsArray() ? std::string("the top level is an array") : parseError) + ")";
        return false;
    }
    out.levelType = static_cast<Type>(json["levelType"].AsInt());
    // There is no default case: the enum's fixed underlying type can hold any int32, so a
    // levelType of 7 falls through and counts as valid with zero counts and empty tables.
    switch (out.levelType) {
        case Type::Circle: return ParseCircleJson(json, out, error);
        case Type::Square: return ParseSquareJson(json, out, error);
        case Type::Triangle: return ParseTriangleJson(json, out, error);
    }
    return true;  // another shape: kept as read, nothing more to read
}

bool LevelData::ParseCircleJson(const engine::JsonNode& json, Contents& out, std::string& error) const {
    if (!ReadCount(json, "numInnerRings", out.numInnerRings, error) || !ReadCount(json, "numStraightWalls", out.numStraightWalls, error))
        return false;
    // Two inner rings and 12 straight walls give 4 rows of 12 arc sections and 3 rows of 12 radial
    // walls, so "3_11" is the last pair accepted for the arcs.
    out.removedCircleWalls = MakeTable(std::int64_t{out.numInnerRings} + 2, out.numStraightWalls);
    out.removedStraightWalls = MakeTable(std::int64_t{out.numInnerRings} + 1, out.numStraightWalls);
    return ApplySectionPairs(json, "removedCircleSections", out.removedCircleWalls, error) &&
           ApplySectionPairs(json, "removedStraightSections", out.removedStraightWalls, error);
}

bool LevelData::ParseSquareJson(const engine::JsonNode& json, Contents& out, std::string& error) const {
    if (!ReadCount(json, "gridMiddleSize", out.gridMiddleSize, error) || !ReadCount(json, "gridOuterSize", out.gridOuterSize, error))
        return false;
    // A middle of 2 with an outer band of 3 makes 2 + 2 × 3 = 8 cells across, bounded by 9 grid
    // lines; the + 1 is for that extra line. Both tables are 9 by 9, although their cell axis
    // needs only 8.
    const std::int64_t side = std::int64_t{out.gridMiddleSize} + 2 * std::int64_t{out.gridOuterSize} + 1;
    out.removedVerticalWalls = MakeTable(side, side);
    out.removedHorizontalWalls = MakeTable(side, side);
    return ApplySectionPairs(json, "removedVertSections", out.removedVerticalWalls, error) &&
           ApplySectionPairs(json, "removedHorSections", out.removedHorizontalWalls, error);
}

bool LevelData::ParseTriangleJson(const engine::JsonNode& json, Contents& out, std::string& error) const {
    if (!ReadCount(json, "innerTriangleSize", out.innerTriangleSize, error) ||
        !ReadCount(json, "numOuterTriangles", out.numOuterTriangles, error))
        return false;
    // An inner size of 3 with 2 outer triangles gives 3 + 3 × 2 = 9 rows. Entries are indexed by
    // row plus column, so "4_6" means row 4, column 2, and entries whose second number is below
    // the first name no small triangle.
    const std::int64_t rows = std::int64_t{out.innerTriangleSize} + 3 * std::int64_t{out.numOuterTriangles};
    out.removedLeftWalls = MakeTable(rows, rows);
    out.removedRightWalls = MakeTable(rows, rows);
    out.removedBottomWalls = MakeTable(rows, rows);
    return ApplySectionPairs(json, "removedLeftWalls", out.removedLeftWalls, error) &&
           ApplySectionPairs(json, "removedRightWalls", out.removedRightWalls, error) &&
           ApplySectionPairs(json, "removedBottomWalls", out.removedBottomWalls, error);
}

// The fallback is static because getters return references into it, which would dangle with a
// temporary. Its level type is Circle, so for a broken file LevelType() alone looks like a circle;
// IsValid() tells them apart.
const LevelData::Contents& LevelData::Data() const {
    static const Contents kNoData;
    return IsValid() ? contents_ : kNoData;
}

LevelData::Type LevelData::LevelType() const { return Data().levelType; }
std::int32_t LevelData::NumInnerRings() const { return Data().numInnerRings; }
std::int32_t LevelData::NumStraightWalls() const { return Data().numStraightWalls; }
const LevelData::RemovedWallTable& LevelData::RemovedCircleWalls() const { return Data().removedCircleWalls; }
const LevelData::RemovedWallTable& LevelData::RemovedStraightWalls() const { return Data().removedStraightWalls; }
std::int32_t LevelData::GridMiddleSize() const { return Data().gridMiddleSize; }
std::int32_t LevelData::GridOuterSize() const { return Data().gridOuterSize; }
const LevelData::RemovedWallTable& LevelData::RemovedVerticalWalls() const { return Data().removedVerticalWalls; }
const LevelData::RemovedWallTable& LevelData::RemovedHorizontalWalls() const { return Data().removedHorizontalWalls; }
std::int32_t LevelData::InnerTriangleSize() const { return Data().innerTriangleSize; }
std::int32_t LevelData::NumOuterTriangles() const { return Data().numOuterTriangles; }
const LevelData::RemovedWallTable& LevelData::RemovedLeftWalls() const { return Data().removedLeftWalls; }
const LevelData::RemovedWallTable& LevelData::RemovedRightWalls() const { return Data().removedRightWalls; }
const LevelData::RemovedWallTable& LevelData::RemovedBottomWalls() const { return Data().removedBottomWalls; }

}  // namespace Tarnwick::Spindrop
