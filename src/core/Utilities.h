#pragma once
// The framework's small stateless helpers. The pure ones (values, collections, text, files,
// MD5, the clock) may be called from any thread; the scene ones from the main thread only.

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace Tarnwick::Utilities {

/// Turns one input value into one output value (see Map).
template <class TIn, class TOut> using MapFunc = std::function<TOut(const TIn&)>;
/// Tells whether a value is to be removed (see Filter).
template <class T> using FilterFunc = std::function<bool(const T&)>;

/// Milliseconds from 1970-01-01 00:00 UTC to now, with fraction.
double SystemTimeInMilliseconds();

/// 'A' to 'Z' become 'a' to 'z'; every other character is returned unchanged.
char CharToLower(char c);

/// The greatest common divisor of a and b when it is at least 2; otherwise 1 (also when
/// min(a, b) is below 2, so a zero or negative argument gives 1).
int GCD(int a, int b);

/// `v` turned counter-clockwise (y up) by `degrees`; the same as Vector2Extension::Rotate.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);

/// Exchanges the two variables.
template <class T> void SwapValue(T& value1, T& value2) {
    using std::swap;
    swap(value1, value2);
}

/// A new list of `func` applied to each item of `list`, in order.
template <class TOut, class TIn>
std::vector<TOut> Map(const std::vector<TIn>& list, const MapFunc<std::type_identity_t<TIn>, TOut>& func) {
    std::vector<TOut> out;
    out.reserve(list.size());
    for (const TIn& item : list) out.push_back(func(item));
    return out;
}

/// Removes from `list` itself every item for which `func` is true, testing from the last item
/// to the first.
template <class T> void Filter(std::vector<T>& list, const FilterFunc<std::type_identity_t<T>>& func) {
    for (size_t i = list.size(); i-- > 0;)
        if (func(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

/// Whether both lists hold the same items with the same multiplicities, in any order. Consumes
/// both: from the last item of list1 to the first, the item and its first equal partner in
/// list2 are removed; on true both end empty, on false they may be partly emptied (lists of
/// different lengths are left as they are).
template <class T> bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
    if (list1.size() != list2.size()) return false;
    while (!list1.empty()) {
        auto partner = std::find(list2.begin(), list2.end(), list1.back());
        if (partner == list2.end()) return false;
        list2.erase(partner);
        list1.pop_back();
    }
    return true;
}

/// Logs one info line: the items' text forms joined by ", " (an empty list logs an empty line).
template <class T> void PrintList(const std::vector<T>& list) {
    std::ostringstream line;
    for (size_t i = 0; i < list.size(); ++i) line << (i ? ", " : "") << list[i];
    engine::Log::Info(line.str());
}

/// Splits `fileContents` at every line feed, then each piece at every `delimiter`. No quoting;
/// carriage returns stay; an empty piece (as after a final line feed) gives one empty string.
std::vector<std::vector<std::string>> ParseCSVFile(const std::string& fileContents, char delimiter);

/// Depth first: the first own file of `directory` (in listing order) whose name without
/// extension is `fileName`, else the first match found in each subdirectory in turn. The path,
/// or none when nothing matches or `directory` cannot be read.
std::optional<std::string> FindFile(const std::string& fileName, const std::string& directory);

/// Breadth first from `path`: the paths of the files whose names match `searchPattern` ('*' any
/// run of characters, '?' one character), directory by directory. Empty when `path` is not an
/// existing directory.
std::vector<std::string> GetFilesRecursively(const std::string& path, const std::string& searchPattern);

/// MD5 of the input's ASCII bytes (each non-ASCII character becomes '?') as 32 lower-case hex
/// digits; empty (after an error line) when no MD5 is available.
std::string CalculateMD5Hash(const std::string& input);

/// Sets the object's layer and, with `applyToChildren`, every descendant's, child by child.
void SetLayer(engine::SceneObject& object, int layer, bool applyToChildren);

/// Destroys (at the end of the frame) every child of `node`, from the last to the first.
void DestroyAllChildren(engine::SceneObject& node);

/// Cubic ease-in: t³.
float EaseIn(float t);
/// Cubic ease-out: 1 − (1 − t)³.
float EaseOut(float t);

}  // namespace Tarnwick::Utilities
