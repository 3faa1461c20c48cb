#pragma once
// A typed event bus: class GameEvents : public EventManager<GameEvents> declares, for every
// event id, the exact run-time type of each data item, and every event sent is checked
// against that list. Events sent before the bus's first frame are held back and delivered on
// that frame. Main thread only.
//
// Data items are boxed in std::any, which keeps the exact type: a std::int32_t and a
// std::int64_t item are different types, and so are a class and a class derived from it.

#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"

namespace Tarnwick {

/// The data items of one event, in order; every item holds a value.
using EventData = std::vector<std::any>;
/// For each event id, the exact type of each data item, in order.
using EventDataTypes = std::map<std::string, std::vector<std::type_index>>;

template <class T>
class EventManager : public SingletonComponent<T> {
public:
    /// Receives (eventId, data).
    using EventHandler = engine::Event<const std::string&, const EventData&>::Handler;

    /// An event sent before the first frame.
    struct EarlyEvent {
        std::string eventId;  ///< the event's id
        EventData data;       ///< its data items
    };

    /// Adds `eventHandler` at the end of the event's handler list (the same function may be
    /// added more than once); returns the id that removes this registration.
    engine::SubscriptionId RegisterEventHandler(const std::string& eventId, EventHandler eventHandler) {
        return eventHandlers_[eventId].Add(std::move(eventHandler));
    }
    /// Removes one registration of the event; unknown ids are ignored. An emptied list stays.
    void UnRegisterEventHandler(const std::string& eventId, engine::SubscriptionId registration) {
        auto it = eventHandlers_.find(eventId);
        if (it != eventHandlers_.end()) it->second.Remove(registration);
    }

    /// Delivers a valid event to its handlers in registration order (before the first frame:
    /// queues it). Dropped silently when the event has no handler list, with an error line
    /// when its data does not pass Check.
    void SendEvent(const std::string& eventId, const EventData& data) {
        auto it = eventHandlers_.find(eventId);
        if (it == eventHandlers_.end()) return;
        if (!Check(eventId, data)) return;
        if (!updateLoopStarted_) {
            earlyEvents_.push_back({eventId, data});
            return;
        }
        it->second.Invoke(eventId, data);
    }

    /// Whether `data` matches the declared types of `eventId` exactly; logs the first reason
    /// when it does not.
    bool Check(const std::string& eventId, const EventData& data) const {
        auto declared = eventDataTypes_.find(eventId);
        if (declared == eventDataTypes_.end())
            return Fail("Event Id does not exists in the data types dictionary, eventId: ", eventId);
        const std::vector<std::type_index>& types = declared->second;
        if (types.size() != data.size())
            return Fail("Number of data items does not match number of types the event is expecting, eventId: ",
                        eventId);
        for (size_t i = 0; i < types.size(); ++i) {
            if (!data[i].has_value()) return Fail("Missing data item for event, eventId: ", eventId);
            if (std::type_index(data[i].type()) != types[i])
                return Fail("Mismatched data type for event, eventId: ", eventId);
        }
        return true;
    }

    /// Creation step: registers the singleton, then reads the declared data types.
    void Awake() override {
        SingletonComponent<T>::Awake();
        eventHandlers_.clear();
        earlyEvents_.clear();
        updateLoopStarted_ = false;
        eventDataTypes_ = GetEventDataTypes();
    }

    /// On the first frame: delivers the held-back events in send order, checked again.
    void Update() override {
        if (updateLoopStarted_) return;
        updateLoopStarted_ = true;
        std::vector<EarlyEvent> early = std::move(earlyEvents_);
        earlyEvents_.clear();
        for (const EarlyEvent& event : early) SendEvent(event.eventId, event.data);
    }

protected:
    /// The declared data types of every event this bus knows.
    virtual EventDataTypes GetEventDataTypes() const = 0;

private:
    static bool Fail(const char* message, const std::string& eventId) {
        engine::Log::Error("EventManager", message + eventId);
        return false;
    }

    EventDataTypes eventDataTypes_;
    std::map<std::string, engine::Event<const std::string&, const EventData&>> eventHandlers_;
    std::vector<EarlyEvent> earlyEvents_;
    bool updateLoopStarted_ = false;
};

}  // namespace Tarnwick
