#pragma once
// Pointer events of the UI. A component receives a kind of event by also deriving from the
// matching handler interface; the event system delivers each event to the nearest enabled
// handler at or above the topmost raycast-target graphic under the pointer.

#include "engine/base/Math.h"

namespace engine {

class Camera;

struct PointerEventData {
    Vector2 position;       ///< pointer position in pixels, y up from the bottom-left
    Vector2 delta;          ///< pixels moved since the previous frame
    Vector2 pressPosition;  ///< where the current press began (pixels)
    bool dragging = false;  ///< a drag has begun for the current press
    /// Camera of the canvas that took the press (nullptr for a canvas drawn over the screen);
    /// pass it to RectTransform::ScreenPointToLocalPoint.
    const Camera* pressCamera = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The primary button or first touch went down over this element.
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The press that went down on this element ended (wherever the pointer is now), or a
    /// drag handled elsewhere took the press over.
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released over this element without a drag taking the press over.
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// A press went down that may become a drag of this element (scroll views stop here).
    virtual void OnInitializePotentialDrag(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the drag threshold while pressed.
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved while dragging.
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The press of a drag ended.
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
