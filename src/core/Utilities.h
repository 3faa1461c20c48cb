#pragma once
// The framework's small stateless helpers. The pure ones (values, collections, text, files,
// MD5, the clock) may be called from any thread; the scene ones from the main thread only.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/platform/ActivityBridge.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
class SceneObject;
class Texture;
}

namespace Tarnwick::Utilities {

/// Turns one input value into one output value (see Map).
template <class TIn, class TOut> using MapFunc = std::function<TOut(const TIn&)>;
/// Tells whether a value is to be removed (see Filter).
template <class T> using FilterFunc = std::function<bool(const T&)>;

/// Milliseconds from 1970-01-01 00:00 UTC to now, with fraction.
double SystemTimeInMilliseconds();

/// Width of the main camera's view in world units: orthographic size × 2 × aspect; 0 (after a
/// warning) without a main camera.
float WorldWidth();
/// Height of the main camera's view in world units: orthographic size × 2; 0 (after a warning)
/// without a main camera.
float WorldHeight();
/// Screen width in pixels ÷ 1080 (the reference width).
float XScale();
/// Screen height in pixels ÷ 1920 (the reference height).
float YScale();

/// Screen position (pixels, y up) of the first touch; (0, 0) without a touch, whatever the
/// mouse does.
engine::Vector2 MousePosition();
/// Button 0 went down this frame, or the first touch has just begun.
bool MouseDown();
/// Button 0 went up this frame, or the first touch has just ended.
bool MouseUp();
/// Button 0 is not held and there is no touch.
bool MouseNone();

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

/// The canvas on `node` or on its nearest ancestor that has one; nullptr when there is none.
engine::Canvas* GetCanvas(const engine::SceneObject& node);
/// The camera that canvas is drawn through; nullptr without a canvas or when it is drawn
/// straight over the screen.
engine::Camera* GetCanvasCamera(const engine::SceneObject& node);
/// The position of `from` (taken to the screen without a camera, shifted by its pivot-derived
/// offset) as a local point of `to` (without a camera), minus to's pivot-derived offset. The
/// pivot-derived offset is (width × pivot.x + xMin, height × pivot.y + yMin), canvas units.
engine::Vector2 SwitchToRectTransform(const engine::RectTransform& from, const engine::RectTransform& to);
/// Keeps the graphic's tint colour and replaces its alpha (0..1).
void SetAlpha(engine::Graphic& graphic, float alpha);
/// A new `width` × `height` texture (pixels, each side 1 to kMaxTextureSide) with point
/// filtering and no mip levels, every pixel `color`, applied for upload; nullptr (after an
/// error line) for a size out of range.
std::shared_ptr<engine::Texture> CreateTexture(int width, int height, const engine::Color& color);
/// Longest texture side CreateTexture makes (pixels); it keeps the pixel count well in range.
inline constexpr int kMaxTextureSide = 16384;

/// Calls `methodname` with `args` on the running Android activity; the result is dropped. On
/// desktop the call is logged and dropped.
void CallExternalAndroid(const std::string& methodname, const std::vector<engine::BridgeArgument>& args);
/// The same, returning the method's result as T (T's default value on desktop).
template <class T> T CallExternalAndroid(const std::string& methodname, const std::vector<engine::BridgeArgument>& args) {
    return engine::ActivityBridge::Call<T>(methodname, args);
}

/// Cubic ease-in: t³.
float EaseIn(float t);
/// Cubic ease-out: 1 − (1 − t)³.
float EaseOut(float t);

}  // namespace Tarnwick::Utilities
