/*
 * Turns a JSON list of timed actions into injected mouse and key events. ParseInputScript checks
 * the entries in turn and sorts the result by time, an order the player relies on, since Update
 * walks the list with one index and stops at the first action not yet due. Update finishes the
 * running tap or drag before it starts another, and both kinds convert screen fractions to pixels
 * through ToPixels.
 */
#include "run/InputScript.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Json.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace Tarnwick::Spindrop {

namespace {

/// A [X, Y] pair of fractions 0..1; false with the reason.
bool ReadPoint(const engine::JsonNode& node, engine::Vector2& point, std::string& why) {
    if (!node.IsArray() || node.Count() != 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        why = "a position is [X, Y], two numbers";
        return false;
    }
    double x = node[0].AsDouble(), y = node[1].AsDouble();
    // Written as a negated range test so that a NaN, which fails these comparisons, is refused as
    // well.
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) {
        why = "positions are fractions of the screen, 0 to 1";
        return false;
    }
    point = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Fills action from one entry, or stops at the first rule it breaks and leaves the reason in why.
// The action may then be half filled, so the caller drops it.
bool ReadAction(const engine::JsonNode& entry, InputAction& action, std::string& why) {
    if (!entry.IsObject()) {
        why = "an entry is an object such as {\"at\": 1, \"tap\": [0.5, 0.5]}";
        return false;
    }
    for (const std::string& key : entry.Keys())
        if (key != "at" && key != "tap" && key != "drag" && key != "seconds" && key != "key") {
            why = "unknown key \"" + key + "\"";
            return false;
        }
    if (!entry["at"].IsNumber() || !(entry["at"].AsDouble() >= 0) || !std::isfinite(entry["at"].AsDouble())) {
        why = "\"at\" needs the seconds of game time, 0 or more";
        return false;
    }
    action.at = entry["at"].AsDouble();
    int kinds = entry.HasKey("tap") + entry.HasKey("drag") + entry.HasKey("key");
    if (kinds != 1) {
        why = "an entry has exactly one of \"tap\", \"drag\" and \"key\"";
        return false;
    }
    if (entry.HasKey("seconds") && !entry.HasKey("drag")) {
        why = "\"seconds\" belongs to a drag";
        return false;
    }
    if (entry.HasKey("tap")) {
        action.kind = InputAction::Kind::Tap;
        engine::Vector2 point;
        if (!ReadPoint(entry["tap"], point, why)) return false;
        action.points = {point};
        return true;
    }
    if (entry.HasKey("key")) {
        if (!entry["key"].IsString() || entry["key"].AsString() != "back") {
            why = "the only key is \"back\"";
            return false;
        }
        action.kind = InputAction::Kind::Back;
        return true;
    }
    action.kind = InputAction::Kind::Drag;
    const engine::JsonNode path = entry["drag"];
    if (!path.IsArray() || path.Count() < 2) {
        why = "a drag is a list of two or more positions";
        return false;
    }
    for (const engine::JsonNode& node : path.Elements()) {
        engine::Vector2 point;
        if (!ReadPoint(node, point, why)) return false;
        action.points.push_back(point);
    }
    const engine::JsonNode seconds = entry["seconds"];
    if (!seconds.IsNumber() || !(seconds.AsDouble() > 0) || !std::isfinite(seconds.AsDouble())) {
        why = "a drag needs \"seconds\", how long it takes, above 0";
        return false;
    }
    action.seconds = seconds.AsDouble();
    return true;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<InputAction>& actions, std::string& error) {
    std::string parseError;
    engine::JsonNode root = engine::JsonNode::Parse(text, &parseError);
    if (!root) {
        error = "not JSON: " + parseError;
        return false;
    }
    if (!root.IsArray()) {
        error = "the file holds a list of entries";
        return false;
    }
    // Text that is not a JSON list leaves the caller's actions untouched; a bad entry further on
    // leaves the ones read before it, still in file order.
    actions.clear();
    std::vector<engine::JsonNode> entries = root.Elements();
    for (size_t i = 0; i < entries.size(); ++i) {
        InputAction action;
        std::string why;
        if (!ReadAction(entries[i], action, why)) {
            error = "entry " + std::to_string(i + 1) + " (" + entries[i].Dump() + "): " + why;
            return false;
        }
        actions.push_back(std::move(action));
    }
    std::stable_sort(actions.begin(), actions.end(), [](const InputAction& a, const InputAction& b) { return a.at < b.at; });
    return true;
}

engine::Vector2 InputScriptPlayer::ToPixels(engine::Vector2 fraction) {
    const engine::Screen& screen = engine::Engine::Instance().GetService<engine::Screen>();
    float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    // The file counts y from the top and the engine from the bottom, hence the flip: on a 540 by
    // 960 screen, [0.5, 0.4] becomes x 270, y 576.
    return {fraction.x * w, (1 - fraction.y) * h};
}

engine::Vector2 InputScriptPlayer::DragPoint(const InputAction& drag, double elapsed) const {
    // Along the path at an even pace: each stretch takes its share of the time by length.
    std::vector<float> lengths;
    float total = 0;
    for (size_t i = 1; i < drag.points.size(); ++i) {
        lengths.push_back((ToPixels(drag.points[i]) - ToPixels(drag.points[i - 1])).Length());
        total += lengths.back();
    }
    // With stretches of 100 and 50 pixels and 80% of the time gone, 120 of 150 pixels are
    // travelled: the first stretch is passed, leaving 20, and the point lies 0.4 of the way along
    // the second.
    float travelled = static_cast<float>(std::clamp(elapsed / drag.seconds, 0.0, 1.0)) * total;
    for (size_t i = 1; i < drag.points.size(); ++i) {
        float stretch = lengths[i - 1];
        // The last stretch takes whatever is left, so rounding in the subtraction cannot run past
        // the path.
        if (travelled <= stretch || i + 1 == drag.points.size()) {
            // Two equal positions make a stretch of length 0; taking its end avoids dividing by
            // zero.
            float t = stretch > 0 ? std::min(travelled / stretch, 1.0f) : 1.0f;
            engine::Vector2 a = ToPixels(drag.points[i - 1]), b = ToPixels(drag.points[i]);
            return a + (b - a) * t;
        }
        travelled -= stretch;
    }
    return ToPixels(drag.points.back());
}

void InputScriptPlayer::Update() {
    engine::Engine& engine = engine::Engine::Instance();
    engine::Input& input = engine.GetService<engine::Input>();
    const double now = engine.Time().time;
    if (active_) {
        if (active_->kind == InputAction::Kind::Tap) {
            if (releaseNextFrame_) {
                input.InjectMouseButton(0, false);
                active_ = nullptr;
            }
            releaseNextFrame_ = true;
        } else {
            // Time counts from the scheduled start, not from the press, so a drag that had to wait
            // joins its path part way along.
            double elapsed = now - active_->at;
            input.InjectMouseMove(DragPoint(*active_, elapsed));
            if (elapsed >= active_->seconds) {
                input.InjectMouseButton(0, false);
                active_ = nullptr;
            }
        }
        if (active_) return;  // one press at a time: later actions wait for this one
    }
    // The small margin lets an action start on its frame even when the clock falls a hair short of
    // its time.
    while (next_ < actions.size() && actions[next_].at <= now + 1e-9) {
        const InputAction& action = actions[next_++];
        if (action.kind == InputAction::Kind::Back) {
            input.InjectKeyDown(engine::Key::Escape);
            // A back key holds no button down, so further due actions can follow in the same
            // frame.
            continue;
        }
        input.InjectMouseMove(ToPixels(action.points.front()));
        input.InjectMouseButton(0, true);
        // This points into actions, so that list must not be resized or reordered while a press is
        // running.
        active_ = &action;
        releaseNextFrame_ = false;
        return;
    }
}

}  // namespace Tarnwick::Spindrop
