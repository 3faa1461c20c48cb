/*
 * Stacks the balls as a block centred on the maze's origin, filling each layer row by row from its
 * lowest x and y, and starting with the layer at the highest z.
 */
#include "geometry/SpawnLayout.h"

#include <cmath>

namespace Tarnwick::Spindrop {

std::vector<engine::Vector3> SpawnPositions(int count, float diameter, float wallLength) {
    std::vector<engine::Vector3> out;
    if (diameter <= 0) return out;
    // Only whole layers count: wallLength 1 and diameter 0.6 give floor(3.33) = 3.
    int layers = static_cast<int>(std::floor(2.0f * wallLength / diameter));
    if (layers < 1 || count < 1) return out;
    // With 20 balls in 3 layers this is 7 per layer on a side of 3, so the layers hold 7, 7 and 6.
    int perLayer = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(layers)));
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
    engine::Vector3 origin{-diameter * static_cast<float>(side - 1) * 0.5f, -diameter * static_cast<float>(side - 1) * 0.5f,
                           diameter * static_cast<float>(layers - 1) * 0.5f};
    out.reserve(static_cast<size_t>(count));
    for (int layer = 0; layer < layers && static_cast<int>(out.size()) < count; ++layer) {
        int inLayer = 0;
        for (int row = 0; row < side && inLayer < perLayer && static_cast<int>(out.size()) < count; ++row)
            for (int col = 0; col < side && inLayer < perLayer && static_cast<int>(out.size()) < count; ++col) {
                out.push_back(origin + engine::Vector3{diameter * static_cast<float>(col), diameter * static_cast<float>(row),
                                                       -diameter * static_cast<float>(layer)});
                ++inLayer;
            }
    }
    return out;
}

}  // namespace Tarnwick::Spindrop
