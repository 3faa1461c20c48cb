#pragma once
// A scroll view: dragging inside the viewport moves the content rectangle, which glides on
// with its velocity after release and is kept from leaving the viewport (when clamped). Every
// change of the content's position raises the scroll event. A disabled scroll view neither
// drags nor glides.

#include "engine/base/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerEvents.h"

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,  ///< the content may be moved anywhere
        Clamped,       ///< the content's edges stop at the viewport's edges
    };

    ScrollRect() = default;
    /// Copies the settings; the copy starts at rest with no scroll listeners.
    ScrollRect(const ScrollRect& other);

    /// The rectangle that moves (normally a child of the viewport).
    Handle<RectTransform> content;
    /// The visible area (nullptr: this object's own rectangle).
    Handle<RectTransform> viewport;
    bool horizontal = false;  ///< drags move the content sideways
    bool vertical = true;     ///< drags move the content up and down
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;             ///< keep moving after release
    float decelerationRate = 0.135f; ///< fraction of the velocity left after one second of gliding

    /// Speed of the content in canvas units per second.
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    /// Stops gliding (the velocity becomes zero).
    void StopMovement() { velocity_ = {}; }
    /// 0..1 per axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vector2 NormalizedPosition() const;
    /// Raised with the normalized position whenever the content moved or resized.
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }
    /// The viewport, or this object's rectangle without one.
    RectTransform& ViewRect() const;
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CopyMap& map) override;

private:
    /// The content's bounds in the viewport's space, grown to at least the viewport's size.
    UiRect ContentBounds() const;
    /// The shift that brings the content, moved by `delta`, back inside the viewport.
    Vector2 ClampOffset(Vector2 delta) const;
    void MoveContent(Vector2 anchoredPosition);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 velocity_;
    bool hasPrevious_ = false;
    Vector2 previousPosition_;
    UiRect previousContentBounds_, previousViewBounds_;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
