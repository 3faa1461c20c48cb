#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class Shape : public Component {
public:
    int sides = 0;
};
class Square : public ComponentOf<Square, Shape> {};
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
// The interface sits after the component part, so casting to it moves the pointer.
class Button : public ComponentOf<Button, Shape>, public Clickable {};
class Label : public ComponentOf<Label> {};

/// Every cast agrees with dynamic_cast, the first time a class is met and from then on, for each
/// object of it (the pointer into a second object is that object's, not the first one's).
template <class T> void ExpectSameAsDynamicCast(const std::vector<Component*>& components) {
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : components) {
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(T).name() << " of " << typeid(*c).name() << ", pass " << pass;
            const Component* constant = c;
            EXPECT_EQ(ComponentCast<const T>(constant), dynamic_cast<const T*>(constant));
        }
}

TEST(ComponentCast, GivesWhatDynamicCastGivesForOwnClassBaseInterfaceAndOthers) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("object");
    Component* square = &object.AddComponent<Square>();
    Component* button = &object.AddComponent<Button>();
    Component* label = &object.AddComponent<Label>();
    Component* secondButton = &object.AddComponent<Button>();
    Component* secondSquare = &object.AddComponent<Square>();
    Button detached;  // on no object yet
    std::vector<Component*> components = {square, button, label, secondButton, secondSquare, &object.GetTransform(), &detached};
    ExpectSameAsDynamicCast<Square>(components);
    ExpectSameAsDynamicCast<Shape>(components);
    ExpectSameAsDynamicCast<Button>(components);
    ExpectSameAsDynamicCast<Clickable>(components);
    ExpectSameAsDynamicCast<Label>(components);
    ExpectSameAsDynamicCast<Component>(components);
    EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(nullptr)), nullptr);

    // Look-ups by class on an object go the same way.
    EXPECT_EQ(object.GetComponents<Clickable>().size(), 2u);
    EXPECT_EQ(object.GetComponent<Clickable>(), dynamic_cast<Clickable*>(button));
    EXPECT_EQ(object.GetComponents<Shape>().size(), 4u);
}

}  // namespace
