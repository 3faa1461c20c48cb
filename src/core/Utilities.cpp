#include "core/Utilities.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <numeric>
#include <string_view>
#include <system_error>

#include "core/Vector2Extension.h"
#include "engine/Md5.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace fs = std::filesystem;

namespace Tarnwick::Utilities {

namespace {

/// The entries of `directory` in listing order, split into files and subdirectories. Links to
/// directories are not followed, so a link cycle cannot make a search endless.
struct Listing {
    std::vector<fs::path> files, directories;
};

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
            ascii.push_back('?');
            continuationBytes = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        }
    }
    return ascii;
}

}  // namespace

double SystemTimeInMilliseconds() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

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
    for (size_t i = node.ChildCount(); i-- > 0;) node.GetScene().Destroy(node.Child(i));
}

float EaseIn(float t) { return t * t * t; }

float EaseOut(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace Tarnwick::Utilities
