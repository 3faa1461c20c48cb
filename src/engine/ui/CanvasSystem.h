#pragma once
// Keeps the canvases sized to the screen, lays out their layout groups, and turns their
// graphics into the UI draw list each frame: hierarchy order, group alpha multiplied down,
// clipping by rect masks, button looks.

#include <functional>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Service.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGroupState.h"

namespace engine {

class Canvas;
class Graphic;
class VerticalLayoutGroup;

class CanvasSystem : public Service, public UiDrawSource {
public:
    /// One graphic to draw, with what its ancestors impose on it.
    struct Item {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;  ///< the root canvas it belongs to
        UiGroupState group;              ///< group opacity above and at it
        bool clipped = false;            ///< inside a rect mask
        PixelRect clip;                  ///< the mask's screen rectangle (pixels) when clipped
    };

    CanvasSystem();
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    /// Internal: canvases register while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Internal: layout groups register while enabled.
    void RegisterLayoutGroup(VerticalLayoutGroup& group);
    void UnregisterLayoutGroup(VerticalLayoutGroup& group);
    /// The enabled root canvases in draw order (sorting order, then registration order).
    std::vector<Canvas*> RootCanvases() const;
    /// Every active, enabled graphic of the root canvases in draw order (the last is on top).
    void CollectItems(std::vector<Item>& out) const;
    /// The topmost item that `accept` takes, offered from the top of the draw order down,
    /// among those whose groups block raycasts (the others are not offered); nullptr if none.
    Graphic* FindFromTop(const std::function<bool(const Item&)>& accept) const;
    /// Sizes every canvas to the screen and lays out its layout groups that are out of date.
    void UpdateCanvases();

    int Priority() const override { return -45; }  // after input, before the UI event system
    void BeginFrame() override { UpdateCanvases(); }
    void EndFrame() override { UpdateCanvases(); }
    void BuildUi(UiDrawList& out, int screenWidth, int screenHeight) override;

private:
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<VerticalLayoutGroup>> layoutGroups_;
};

}  // namespace engine
