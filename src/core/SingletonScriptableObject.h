#pragma once
// Makes a settings asset the one reachable instance of its class: class MobileAdsSettings
// derives from SingletonScriptableObject<MobileAdsSettings>, reads its fields in ReadSettings,
// and is reached everywhere as MobileAdsSettings::Instance(). The asset is loaded by T's short
// class name from the resource store (see engine::Resources::LoadSettings).

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace Tarnwick {

template <class T>
class SingletonScriptableObject {
public:
    SingletonScriptableObject() = default;
    SingletonScriptableObject(const SingletonScriptableObject&) = default;
    SingletonScriptableObject& operator=(const SingletonScriptableObject&) = default;
    virtual ~SingletonScriptableObject() = default;

    /// The loaded settings asset; loaded by T's short class name on first use, never empty after.
    static T& Instance() {
        if (!slot_) GetInstance(ShortName());
        return *slot_;
    }

    /// Loads the asset called `name` into the slot; when there is none (or it cannot be used),
    /// logs "Creating Resources/NAME.asset" and puts an instance with T's defaults there instead
    /// (kept in memory only).
    static T& GetInstance(const std::string& name) {
        auto instance = std::make_unique<T>();
        if (engine::JsonNode asset = engine::Resources::LoadSettings(name))
            static_cast<SingletonScriptableObject&>(*instance).ReadSettings(asset);
        else
            engine::Log::Info("Creating Resources/" + name + ".asset");
        slot_ = std::move(instance);
        return *slot_;
    }

    /// Puts `instance` into the slot in place of the loaded asset (a settings file named on the
    /// command line, a test's settings).
    static T& SetInstance(std::unique_ptr<T> instance) {
        slot_ = std::move(instance);
        return *slot_;
    }

    /// T's class name without its namespace ("MobileAdsSettings").
    static std::string ShortName() {
        std::string name = engine::Demangle(typeid(T).name());
        std::size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

protected:
    /// Sets the fields from the asset's JSON object; fields the asset leaves out keep their defaults.
    virtual void ReadSettings(const engine::JsonNode& asset) = 0;

private:
    static inline std::unique_ptr<T> slot_;
};

}  // namespace Tarnwick
