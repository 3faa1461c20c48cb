#pragma once
// A headless engine with one overlay canvas, and helpers to build UI on it, press the pointer
// and read the draw list.

#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace uitest {

class UiTestScene {
public:
    explicit UiTestScene(int width = 1080, int height = 1920) : width_(width), height_(height) {
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(width, height);
        canvasObject = &engine.GetScene().CreateObject("canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    /// A new UI object under `parent` (the canvas when nullptr), centre-anchored.
    engine::RectTransform& AddRect(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                   engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = engine.GetScene().CreateObject(name, parent ? parent : canvasObject);
        auto& rect = o.ReplaceTransform<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    template <class T>
    T& AddGraphic(const std::string& name, engine::Vector2 position, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        return AddRect(name, position, size, parent).GetSceneObject().template AddComponent<T>();
    }

    engine::UiDrawList Draw() {
        engine::UiDrawList list;
        engine.GetService<engine::UiLayer>().Build(list, width_, height_);
        return list;
    }

    engine::Input& Pointer() { return engine.GetService<engine::Input>(); }
    /// Moves the pointer to `pixels` and presses (or releases) button 0, then runs a frame.
    void PointerTo(engine::Vector2 pixels) {
        Pointer().InjectMouseMove(pixels);
        engine.RunFrame();
    }
    void Press(engine::Vector2 pixels) {
        Pointer().InjectMouseMove(pixels);
        Pointer().InjectMouseButton(0, true);
        engine.RunFrame();
    }
    void Release(engine::Vector2 pixels) {
        Pointer().InjectMouseMove(pixels);
        Pointer().InjectMouseButton(0, false);
        engine.RunFrame();
    }
    void Click(engine::Vector2 pixels) {
        Press(pixels);
        Release(pixels);
    }

    engine::Engine engine;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

private:
    int width_, height_;
};

}  // namespace uitest
