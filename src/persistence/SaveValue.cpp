/*
 * Builds and searches insertion-ordered maps of save values, and converts parsed JSON into such
 * values. SaveMap scans a vector of entries in order; its list constructor and FromJson both fill
 * it through Add, which keeps the keys unique. FromJson calls itself for the items of arrays and
 * objects.
 */
#include "persistence/SaveValue.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/io/Json.h"

namespace Tarnwick {

SaveMap::SaveMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        // Add is called outside the assert because a build with NDEBUG drops the assert's whole
        // expression, and the entries with it.
        [[maybe_unused]] bool added = Add(entry.first, entry.second);
        assert(added && "a save map's keys must differ");
    }
}

bool SaveMap::Add(std::string key, SaveValue value) {
    if (Find(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

const SaveValue* SaveMap::Find(std::string_view key) const {
    for (const Entry& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::size_t SaveMap::Count() const { return entries_.size(); }

std::vector<SaveMap::Entry>::const_iterator SaveMap::begin() const { return entries_.begin(); }
std::vector<SaveMap::Entry>::const_iterator SaveMap::end() const { return entries_.end(); }

SaveValue SaveValue::FromJson(const engine::JsonNode& node) {
    if (node.IsArray()) {
        SaveList list;
        for (const engine::JsonNode& item : node.Elements()) list.push_back(FromJson(item));
        return list;
    }
    if (node.IsString()) return node.AsString();
    if (node.IsBool()) return node.AsBool();
    if (node.IsNull()) return std::numeric_limits<double>::quiet_NaN();
    if (node.IsNumber()) {
        double number = node.AsDouble();
        constexpr double kIntegerLimit = 9007199254740992.0;  // 2^53: beyond it doubles skip integers
        // The limit also keeps the cast within the 64-bit range. 5.0 becomes the integer 5, while
        // 2.5 and 1e300 stay doubles.
        if (number == std::trunc(number) && std::fabs(number) <= kIntegerLimit)
            return static_cast<std::int64_t>(number);
        return number;
    }
    // Objects and absent nodes both end up here. The loop runs over the keys, and keys[i] belongs
    // to values[i].
    SaveMap map;
    const std::vector<engine::JsonNode> values = node.Elements();
    const std::vector<std::string> keys = node.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) map.Add(keys[i], FromJson(values[i]));
    return map;
}

}  // namespace Tarnwick
