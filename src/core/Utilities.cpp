/*
 * Implements the stateless helpers on top of the engine's camera, screen, input, canvas and
 * texture classes and the standard library. The file searches share List and differ in the order
 * they visit directories. The screen and input helpers fetch the engine's service on each call,
 * and the world-size helpers go through MainCamera, which turns a missing camera into a warning
 * and a result of 0. Nothing is kept between calls.
 */
#include "core/Utilities.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <numeric>
#include <string_view>
#include <system_error>

#include "core/Vector2Extension.h"
#include "engine/io/Md5.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace fs = std::filesystem;

namespace Tarnwick::Utilities {

namespace {

/// The entries of `directory` in listing order, split into files and subdirectories. Links to
/// directories are not followed, so a link cycle cannot make a search endless.
struct Listing {
    std::vector<fs::path> files, directories;
};

// Uses the error-code overloads, so file system errors end the listing instead of throwing. An
// unreadable directory gives an empty listing, and an error midway keeps the entries gathered so
// far. An entry that is not recognised as a directory, such as a broken link, counts as a file.
Listing List(const fs::path& directory) {
    Listing listing;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (!it->is_symlink(kindError)) listing.directories.push_back(it->path());
        } else {
            listing.files.push_back(it->path());
        }
    }
    return listing;
}

/// Whether `name` matches `pattern`, where '*' stands for any run of characters and '?' for one.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first. On a later mismatch the star
            // takes one more character and matching resumes just after it. For "a.b.txt" against
            // "*.txt", the first '.' matches but 'b' fails against 't', so the star grows to "a.b"
            // and the rest fits. Returning to the latest star is enough, as an earlier one need
            // not grow once its following part has matched.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so whatever pattern is left after trailing stars would need more
    // characters.
    return p == pattern.size();
}

/// The text as ASCII bytes: every non-ASCII character (one UTF-8 sequence) becomes '?'.
std::string ToAscii(const std::string& text) {
    std::string ascii;
    ascii.reserve(text.size());
    int continuationBytes = 0;  // still to skip after a multi-byte lead byte
    for (unsigned char byte : text) {
        if (byte < 0x80) {
            ascii.push_back(static_cast<char>(byte));
            continuationBytes = 0;
        } else if ((byte & 0xC0) == 0x80 && continuationBytes > 0) {
            --continuationBytes;
        } else {
            // A lead byte gives one '?' and sets how many bytes to skip: "€" is E2 82 AC, so E2
            // writes '?' and the other two are dropped. A continuation byte with no lead before it
            // gets its own '?'. An ASCII byte resets the count, so a cut-off sequence does not
            // swallow later bytes.
            ascii.push_back('?');
            continuationBytes = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        }
    }
    return ascii;
}

/// The main camera, or nullptr after a warning naming the helper that needed it.
const engine::Camera* MainCamera(const char* helper) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) engine::Log::Warning("Utilities", std::string(helper) + ": there is no main camera; using 0");
    return camera;
}

const engine::Screen& TheScreen() { return engine::Engine::Instance().GetService<engine::Screen>(); }
const engine::Input& TheInput() { return engine::Engine::Instance().GetService<engine::Input>(); }

/// The first touch when there is one.
const engine::Touch* FirstTouch() {
    const engine::Input& input = TheInput();
    return input.TouchCount() > 0 ? &input.GetTouch(0) : nullptr;
}

/// (width × pivot.x + xMin, height × pivot.y + yMin) of a UI rectangle.
engine::Vector2 PivotDerivedOffset(const engine::RectTransform& rect) {
    engine::UiRect r = rect.Rect();
    engine::Vector2 pivot = rect.Pivot();
    return {r.width * pivot.x + r.XMin(), r.height * pivot.y + r.YMin()};
}

}  // namespace

// Reads the wall clock, which can jump when the system time is adjusted, so differences between
// two calls are not a reliable measure of elapsed time.
double SystemTimeInMilliseconds() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

float WorldWidth() {
    const engine::Camera* camera = MainCamera("WorldWidth");
    // The orthographic size is half the view's height: a size of 5 with an aspect of 0.5625 gives
    // a height of 10 and a width of 5.625.
    return camera ? camera->orthographicSize * 2 * camera->Aspect() : 0;
}

float WorldHeight() {
    const engine::Camera* camera = MainCamera("WorldHeight");
    return camera ? camera->orthographicSize * 2 : 0;
}

// A screen 540 pixels wide gives 0.5. XScale and YScale are independent, so they differ whenever
// the screen is not 9:16.
float XScale() { return static_cast<float>(TheScreen().Width()) / 1080.0f; }

float YScale() { return static_cast<float>(TheScreen().Height()) / 1920.0f; }

engine::Vector2 MousePosition() {
    const engine::Touch* touch = FirstTouch();
    return touch ? touch->position : engine::Vector2{};
}

bool MouseDown() {
    const engine::Touch* touch = FirstTouch();
    return TheInput().GetMouseButtonDown(0) || (touch && touch->phase == engine::TouchPhase::Began);
}

bool MouseUp() {
    const engine::Touch* touch = FirstTouch();
    return TheInput().GetMouseButtonUp(0) || (touch && touch->phase == engine::TouchPhase::Ended);
}

// Tests the held state, whereas MouseDown and MouseUp test for a change.
bool MouseNone() { return !TheInput().GetMouseButton(0) && TheInput().TouchCount() == 0; }

char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// GCD(12, 18) is 6 and GCD(7, 5) is 1. GCD(0, 4) is 1 because of the early return, where std::gcd
// would give 4.
int GCD(int a, int b) {
    // The largest n from min(a, b) down to 2 dividing both is the greatest common divisor
    // whenever that is at least 2.
    if (std::min(a, b) < 2) return 1;
    int divisor = std::gcd(a, b);
    return divisor >= 2 ? divisor : 1;
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) { return Vector2Extension::Rotate(v, degrees); }

std::vector<std::vector<std::string>> ParseCSVFile(const std::string& fileContents, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    size_t lineStart = 0;
    while (true) {
        size_t lineEnd = fileContents.find('\n', lineStart);
        std::string_view line(fileContents.data() + lineStart,
                              (lineEnd == std::string::npos ? fileContents.size() : lineEnd) - lineStart);
        // A row is added before the search for fields, and a field before the check for the end,
        // so no row is ever empty. "a,b\n" with ',' gives {"a", "b"} and {""}; empty contents give
        // a single {""}.
        std::vector<std::string>& row = rows.emplace_back();
        size_t fieldStart = 0;
        while (true) {
            size_t fieldEnd = line.find(delimiter, fieldStart);
            row.emplace_back(line.substr(fieldStart, fieldEnd == std::string_view::npos ? line.npos : fieldEnd - fieldStart));
            if (fieldEnd == std::string_view::npos) break;
            fieldStart = fieldEnd + 1;
        }
        if (lineEnd == std::string::npos) break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

std::optional<std::string> FindFile(const std::string& fileName, const std::string& directory) {
    Listing listing = List(directory);
    // Only the last extension is cut off, so "data.tar.gz" is found as "data.tar".
    for (const fs::path& file : listing.files)
        if (file.stem().string() == fileName) return file.string();
    for (const fs::path& subdirectory : listing.directories)
        if (std::optional<std::string> found = FindFile(fileName, subdirectory.string())) return found;
    return std::nullopt;
}

std::vector<std::string> GetFilesRecursively(const std::string& path, const std::string& searchPattern) {
    std::vector<std::string> result;
    std::error_code error;
    if (!fs::is_directory(path, error)) return result;
    std::deque<fs::path> queue{fs::path(path)};
    while (!queue.empty()) {
        Listing listing = List(queue.front());
        queue.pop_front();
        for (const fs::path& file : listing.files)
            if (MatchesPattern(file.filename().string(), searchPattern)) result.push_back(file.string());
        // Subdirectories join the back of the queue, so a whole level is searched before the next
        // one begins.
        queue.insert(queue.end(), listing.directories.begin(), listing.directories.end());
    }
    return result;
}

std::string CalculateMD5Hash(const std::string& input) {
    std::optional<std::array<std::uint8_t, 16>> digest = engine::Md5Digest(ToAscii(input));
    if (!digest) return {};
    std::string hex;
    hex.reserve(32);
    char pair[3];
    for (std::uint8_t byte : *digest) {
        // Two digits per byte with a leading zero, so 0x0a becomes "0a" and the length stays 32;
        // the third char of `pair` holds the terminator.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex.append(pair);
    }
    return hex;
}

void SetLayer(engine::SceneObject& object, int layer, bool applyToChildren) {
    object.SetLayer(layer);
    if (!applyToChildren) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) SetLayer(object.Child(i), layer, true);
}

void DestroyAllChildren(engine::SceneObject& node) {
    // The index is tested before it is decremented, so the unsigned counter ends the loop at 0,
    // and a node without children is left untouched.
    for (size_t i = node.ChildCount(); i-- > 0;) node.GetScene().Destroy(node.Child(i));
}

engine::Canvas* GetCanvas(const engine::SceneObject& node) { return node.GetComponentInParent<engine::Canvas>(); }

engine::Camera* GetCanvasCamera(const engine::SceneObject& node) {
    const engine::Canvas* canvas = GetCanvas(node);
    return canvas ? canvas->RenderCamera() : nullptr;
}

engine::Vector2 SwitchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to) {
    // Both conversions pass a null camera so that they share one screen space. A rectangle 200
    // wide with pivot.x 0.5 and xMin -100 has an x offset of 200 × 0.5 - 100 = 0.
    engine::Vector2 screen = engine::RectTransform::WorldToScreenPoint(nullptr, from.Position()) + PivotDerivedOffset(from);
    engine::Vector2 local;
    if (!to.ScreenPointToLocalPoint(screen, nullptr, local))
        engine::Log::Warning("Utilities", "SwitchToRectTransform: " + to.GetSceneObject().Name() +
                             " is turned edge-on to the screen; using its pivot");
    return local - PivotDerivedOffset(to);
}

void SetAlpha(engine::Graphic& graphic, float alpha) { graphic.SetColor(graphic.GetColor().WithAlpha(alpha)); }

std::shared_ptr<engine::Texture> CreateTexture(int width, int height, const engine::Color& color) {
    // Checked before anything is allocated. At the largest size the pixel count is 16384 × 16384 =
    // 268,435,456, which still fits a 32-bit int.
    if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide) {
        engine::Log::Error("Utilities", "CreateTexture: a texture of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels cannot be made (each side 1 to " +
                           std::to_string(kMaxTextureSide) + ")");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(width, height, engine::Texture::Filter::Point);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    // Applied once, after all pixels are set, rather than once per pixel.
    texture->Apply();
    return texture;
}

void CallExternalAndroid(const std::string& methodname, const std::vector<engine::BridgeArgument>& args) {
    engine::ActivityBridge::Call(methodname, args);
}

float EaseIn(float t) { return t * t * t; }

// Mirrors EaseIn as 1 - EaseIn(1 - t): at t = 0.5 EaseIn gives 0.125 and this gives 0.875. Neither
// clamps t, so callers keep it within 0..1 to get a result in that range.
float EaseOut(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace Tarnwick::Utilities
