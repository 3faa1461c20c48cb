#pragma once
// The root of a tree of UI elements. The canvas sizes its own rectangle to the screen in
// canvas units: the scale factor maps the reference resolution (1080 x 1920 by default) onto
// the screen, matched between width and height. Its elements are drawn in hierarchy order
// (later siblings on top), either straight over the screen or through a camera.

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Canvas : public ComponentOf<Canvas> {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,  ///< over the screen; world units of the tree are pixels
        ScreenSpaceCamera,   ///< on a plane in front of the camera, filling its view
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The screen size the layout is designed for (pixels).
    Vector2 referenceResolution{1080, 1920};
    /// How the reference resolution is mapped onto the screen.
    enum class ScaleMode {
        MatchWidthOrHeight,  ///< by `matchWidthOrHeight`
        Expand,              ///< as large as fits whole: a portrait layout stays whole on a wide screen
    };
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    /// 0 scales with the screen width, 1 with its height, in between a blend (on a log scale).
    float matchWidthOrHeight = 0;
    /// Camera mode: distance of the canvas plane in front of the camera (world units).
    float planeDistance = 100;
    /// Canvases with a higher order are drawn later, on top.
    int sortingOrder = 0;

    /// Camera mode: the camera the canvas is drawn through. Without one a camera-mode canvas
    /// is drawn over the screen.
    Handle<Camera> worldCamera;
    /// The camera to draw and convert points through: the root canvas's camera in camera
    /// mode, nullptr over the screen.
    Camera* RenderCamera() const;

    /// Canvas units to screen pixels (of the root canvas for a nested one).
    float ScaleFactor() const;
    /// The scale factor for a screen size, reference resolution and match value.
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
    /// The scale factor at which the whole reference resolution fits the screen.
    static float ComputeExpandScaleFactor(Vector2 screen, Vector2 reference);
    /// No canvas above this one: it is drawn as a tree of its own.
    bool IsRootCanvas() const;
    /// The topmost canvas at or above this one.
    const Canvas& RootCanvas() const;

    /// Sizes and places the canvas's rectangle for the current screen (the canvas system
    /// does this every frame).
    void Refresh();
    RectTransform& GetRectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CopyMap& map) override;
};

}  // namespace engine
