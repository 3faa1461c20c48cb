#pragma once
// Told by a scene object when its own placement changes: its local position, rotation or scale,
// or its parent. A system that keeps copies of where objects are (the physics world) listens to
// the objects it holds and revisits only those that moved; moves of an ancestor are not told.

namespace engine {

class SceneObject;

class PlacementListener {
public:
    virtual void PlacementChanged(SceneObject& object) = 0;

protected:
    ~PlacementListener() = default;
};

}  // namespace engine
