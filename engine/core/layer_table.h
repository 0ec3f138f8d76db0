#pragma once
// The names of the 32 object layers and the matrix of which layers collide: project settings that
// each Engine holds for as long as it runs. Game code reads and changes them through Layers
// (engine/physics/layers.h).
#include <array>
#include <cstdint>
#include <string>

namespace rm {

/// One engine's layer names and collision matrix, at their start-up state when created.
struct LayerTable {
    static constexpr int kCount = 32;

    std::array<std::string, kCount> names;  ///< empty when unnamed; layer 0 is "Default"
    std::array<uint32_t, kCount> masks;     ///< bit j of row i: layers i and j collide
    uint64_t version = 0;                   ///< grows on every matrix change

    LayerTable() {
        names[0] = "Default";
        masks.fill(0xffffffffu);
    }
};

}  // namespace rm
