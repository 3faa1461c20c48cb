/*
 * Checks an event bus that validates each event's data against declared types and then delivers it
 * to the registered handlers. Events sent before the first frame are queued and go out on that
 * frame; later ones are delivered inside SendEvent. The fixture's Record handler notes what
 * arrives, so tests can compare the order and number of deliveries. An event nobody listens to is
 * dropped before it is validated.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "core/EventManager.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

// Shape and Square exist to show that data is matched by exact type: an event declared with Shape
// refuses a Square, though it derives from Shape.
struct Shape {
    int sides = 0;
};
struct Square : Shape {};

// Declares three events with the item types each expects, in order. The integer width matters:
// score takes 32 bits and level_done takes 64.
class GameEvents : public EventManager<GameEvents> {
protected:
    EventDataTypes GetEventDataTypes() const override {
        return {{"score", {typeid(std::int32_t)}},
                {"level_done", {typeid(std::string), typeid(std::int64_t)}},
                {"shape", {typeid(Shape)}}};
    }
};

/// Sends an event from another component's creation step, before any frame.
class EarlySender : public engine::ComponentOf<EarlySender> {
public:
    // Runs while the component is being added, so the bus must already exist in the scene.
    void Awake() override { GameEvents::Instance()->SendEvent("score", {std::int32_t{5}}); }
};

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() { engine.SetFixedDelta(0.02f); }
    // Each delivery is noted as the event id and the item count, so a score event with one value
    // gives "score:1".
    GameEvents::EventHandler Record() {
        return [this](const std::string& id, const EventData& data) {
            received.push_back(id + ":" + std::to_string(data.size()));
        };
    }
    engine::Engine engine;
    GameEvents& bus = engine.GetScene().CreateObject("events").AddComponent<GameEvents>();
    std::vector<std::string> received;
};

TEST_F(EventManagerTest, EventsSentBeforeTheFirstFrameReachTheHandlersPresentOnThatFrame) {
    bus.RegisterEventHandler("score", Record());
    engine.GetScene().CreateObject("sender").AddComponent<EarlySender>();
    bus.RegisterEventHandler("score", Record());  // registered after the event was queued
    EXPECT_TRUE(received.empty());
    engine.RunFrame();
    // Two entries for one event show that the handlers are looked up at delivery, not when the
    // event is queued.
    EXPECT_EQ(received, (std::vector<std::string>{"score:1", "score:1"}));
    engine.RunFrame();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(EventManagerTest, QueuedEventReachesNoneWhenAllHandlersLeftBeforeTheFirstFrame) {
    auto registration = bus.RegisterEventHandler("score", Record());
    bus.SendEvent("score", {std::int32_t{1}});
    // A registration belongs to one RegisterEventHandler call, and this value is what removes it
    // later.
    bus.UnRegisterEventHandler("score", registration);
    engine.RunFrame();
    EXPECT_TRUE(received.empty());
}

TEST_F(EventManagerTest, AfterTheFirstFrameEventsAreDeliveredAtOnceInRegistrationOrder) {
    std::vector<std::string> order;
    bus.RegisterEventHandler("level_done", [&](const std::string&, const EventData& data) {
        order.push_back("first " + std::any_cast<std::string>(data[0]) + " " +
                        std::to_string(std::any_cast<std::int64_t>(data[1])));
    });
    auto second = bus.RegisterEventHandler("level_done", [&](const std::string&, const EventData&) { order.push_back("second"); });
    engine.RunFrame();
    bus.SendEvent("level_done", {std::string("L3"), std::int64_t{120}});
    EXPECT_EQ(order, (std::vector<std::string>{"first L3 120", "second"}));
    bus.UnRegisterEventHandler("level_done", second);
    // Removing from an id that has no handlers must do nothing, even with a registration that was
    // already used.
    bus.UnRegisterEventHandler("no_such_event", second);
    bus.SendEvent("level_done", {std::string("L4"), std::int64_t{0}});
    EXPECT_EQ(order.back(), "first L4 0");
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(EventManagerTest, SameHandlerRegisteredTwiceRunsTwiceUntilOneRegistrationIsRemoved) {
    GameEvents::EventHandler handler = Record();
    auto once = bus.RegisterEventHandler("score", handler);
    bus.RegisterEventHandler("score", handler);
    engine.RunFrame();
    bus.SendEvent("score", {std::int32_t{1}});
    bus.UnRegisterEventHandler("score", once);
    bus.SendEvent("score", {std::int32_t{2}});
    // The first event runs the handler twice and the second once, which gives three entries.
    // Removing one registration leaves the other, although both hold the same handler.
    EXPECT_EQ(received, (std::vector<std::string>{"score:1", "score:1", "score:1"}));
}

TEST_F(EventManagerTest, EventWithoutHandlersIsDroppedSilently) {
    testsupport::LogCapture log;
    engine.RunFrame();
    // Neither the undeclared id nor the wrong data type is reported, because no handler is
    // registered for either event.
    bus.SendEvent("not_declared", {});
    bus.SendEvent("score", {std::string("wrong")});
    EXPECT_TRUE(log.Lines().empty());
}

struct InvalidCase {
    const char* name;
    std::string eventId;
    EventData data;
    std::string message;
};

// Each case breaks one rule: declared id, item count, exact type or item present. The table runs
// twice, once while the bus still queues and once when it delivers directly, to show that
// validation happens at send time in both phases.
TEST_F(EventManagerTest, InvalidEventsAreDroppedWithTheFirstReason) {
    const std::vector<InvalidCase> cases = {
        {"undeclared", "bonus", {std::int32_t{1}}, "[EventManager] Event Id does not exists in the data types dictionary, eventId: bonus"},
        {"too few", "level_done", {std::string("L1")},
         "[EventManager] Number of data items does not match number of types the event is expecting, eventId: level_done"},
        {"64 for 32 bits", "score", {std::int64_t{5}}, "[EventManager] Mismatched data type for event, eventId: score"},
        {"32 for 64 bits", "level_done", {std::string("L1"), std::int32_t{5}},
         "[EventManager] Mismatched data type for event, eventId: level_done"},
        {"derived class", "shape", {Square{}}, "[EventManager] Mismatched data type for event, eventId: shape"},
        {"absent item", "score", {std::any{}}, "[EventManager] Missing data item for event, eventId: score"},
    };
    for (const char* phase : {"before the first frame", "after it"}) {
        for (const InvalidCase& c : cases) {
            // A handler is needed for every case, since an event without one is dropped with no
            // message. Handlers pile up over the loops, which does no harm because none may be
            // called.
            bus.RegisterEventHandler(c.eventId, Record());
            testsupport::LogCapture log;
            bus.SendEvent(c.eventId, c.data);
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.message}) << c.name << ", " << phase;
        }
        engine.RunFrame();  // nothing invalid was queued
        EXPECT_TRUE(received.empty()) << phase;
    }
}

TEST_F(EventManagerTest, ExactTypesPass) {
    testsupport::LogCapture log;
    // Check is called directly here, so no handler is needed to reach the validation.
    EXPECT_TRUE(bus.Check("shape", {Shape{4}}));
    EXPECT_TRUE(bus.Check("level_done", {std::string("L1"), std::int64_t{7}}));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace Tarnwick
