#pragma once
// A map from 64-bit keys to small values for a search that adds thousands of keys and then
// drops them all: the entries lie in one block (open addressing, linear probing), so adding a
// key allocates nothing until the table fills to half and doubles. The key ~0 is reserved.
// A KeyTable<std::monostate> is a set.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tarnwick::Spindrop {

template <class Value>
class KeyTable {
public:
    /// A table with room for `expected` keys before it first grows.
    explicit KeyTable(size_t expected) : keys_(std::bit_ceil(2 * expected + 2), kEmpty), values_(keys_.size()) {}

    /// Empties the table, keeping its room.
    void Clear() {
        std::fill(keys_.begin(), keys_.end(), kEmpty);
        count_ = 0;
    }

    /// The value held for `key`, and whether the key was added now (its value then a default
    /// Value, for the caller to fill) rather than found.
    std::pair<Value*, bool> Insert(std::uint64_t key) {
        if (2 * (count_ + 1) > keys_.size()) Grow();
        const size_t at = SlotOf(key);
        if (keys_[at] == key) return {&values_[at], false};
        keys_[at] = key;
        values_[at] = Value{};
        ++count_;
        return {&values_[at], true};
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    /// The slot holding `key`, or the empty one where it goes.
    size_t SlotOf(std::uint64_t key) const {
        const size_t mask = keys_.size() - 1;
        // Fibonacci hashing: neighbouring keys land far apart.
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (keys_[at] != key && keys_[at] != kEmpty) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        std::vector<std::uint64_t> oldKeys(keys_.size() * 2, kEmpty);
        std::vector<Value> oldValues(oldKeys.size());
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != kEmpty) {
                const size_t at = SlotOf(oldKeys[i]);
                keys_[at] = oldKeys[i];
                values_[at] = oldValues[i];
            }
    }

    // Apart, so that looking a key up reads the keys alone.
    std::vector<std::uint64_t> keys_;
    std::vector<Value> values_;
    size_t count_ = 0;
};

}  // namespace Tarnwick::Spindrop
