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
    explicit KeyTable(size_t expected) : slots_(std::bit_ceil(2 * expected + 2)) {}

    /// Empties the table, keeping its room.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

    /// The value held for `key`, and whether the key was added now (its value then a default
    /// Value, for the caller to fill) rather than found.
    std::pair<Value*, bool> Insert(std::uint64_t key) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Slot& slot = SlotOf(key);
        if (slot.key == key) return {&slot.value, false};
        slot = {key, Value{}};
        ++count_;
        return {&slot.value, true};
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    // The value beside its key: a look-up that finds the key has the value in the same line.
    struct Slot {
        std::uint64_t key = kEmpty;
        [[no_unique_address]] Value value{};
    };

    /// The slot holding `key`, or the empty one where it goes.
    Slot& SlotOf(std::uint64_t key) {
        const size_t mask = slots_.size() - 1;
        // Fibonacci hashing: neighbouring keys land far apart.
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[at].key != key && slots_[at].key != kEmpty) at = (at + 1) & mask;
        return slots_[at];
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.key != kEmpty) SlotOf(s.key) = s;
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace Tarnwick::Spindrop
