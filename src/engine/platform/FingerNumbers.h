#pragma once
// The engine's numbers for the fingers on a touch screen. The platform's own touch ids are
// arbitrary (SDL's, the browser's); ours are the smallest numbers free when a finger goes down,
// so the first finger down is finger 0 (the one that holds mouse button 0).

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

template <class PlatformId> class FingerNumbers {
public:
    /// The number of the finger the platform calls `id`. A finger not on the screen gets the
    /// smallest free number when it `goesDown`, and is -1 otherwise.
    int For(PlatformId id, bool goesDown) {
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == id) return static_cast<int>(i);
        if (!goesDown) return -1;
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (!fingers_[i]) {
                fingers_[i] = id;
                return static_cast<int>(i);
            }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size() - 1);
    }

    /// Finger `number` has left the screen: its number is free for the next finger down.
    void Release(int number) {
        if (number >= 0 && static_cast<std::size_t>(number) < fingers_.size()) fingers_[static_cast<std::size_t>(number)].reset();
    }

private:
    std::vector<std::optional<PlatformId>> fingers_;
};

}  // namespace engine
