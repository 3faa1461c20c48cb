#pragma once
// The values a saveable hands to the save store: a map from string keys to values that keeps
// its keys in insertion order, a list, a string, a boolean or a number.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class JsonNode;
}

namespace Tarnwick {

class SaveValue;
using SaveList = std::vector<SaveValue>;

/// A string-keyed map of save values that keeps its keys in the order they were added.
class SaveMap {
public:
    using Entry = std::pair<std::string, SaveValue>;

    SaveMap() = default;
    /// The entries in the order given; the keys must differ (a repeated key keeps its first value).
    SaveMap(std::initializer_list<Entry> entries);

    /// Appends `key` with `value`; false, leaving the map unchanged, when the key is already there.
    bool Add(std::string key, SaveValue value);
    /// The value stored under `key`, or nullptr.
    const SaveValue* Find(std::string_view key) const;
    /// Number of entries. Defined out of line: SaveValue is still incomplete here.
    std::size_t Count() const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    std::vector<Entry> entries_;
};

/// One save value. Integers are kept as 64-bit integers, other numbers as doubles.
class SaveValue {
public:
    using Variant = std::variant<SaveMap, SaveList, std::string, bool, std::int64_t, double>;

    SaveValue(SaveMap map) : value_(std::move(map)) {}
    SaveValue(SaveList list) : value_(std::move(list)) {}
    SaveValue(std::string text) : value_(std::move(text)) {}
    SaveValue(const char* text) : value_(std::string(text)) {}
    SaveValue(bool flag) : value_(flag) {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool> && (std::signed_integral<Integer> || sizeof(Integer) < 8))
    SaveValue(Integer number) : value_(static_cast<std::int64_t>(number)) {}
    SaveValue(double number) : value_(number) {}

    /// The value as read back from a JSON tree: objects become maps, arrays lists, numbers
    /// without a fractional part integers, null a NaN number (which is written as null again);
    /// an absent node gives an empty map.
    static SaveValue FromJson(const engine::JsonNode& node);

    const Variant& Get() const { return value_; }

private:
    Variant value_;
};

}  // namespace Tarnwick
