/*
 * Reads and edits the running engine's layer table: the names, one collision bit mask per layer
 * and a version counter. No state is kept here; each access goes through table(), which throws
 * when no engine runs.
 */
#include "engine/physics/layers.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace rm {

namespace {

// The bounds checks here use one count to index arrays sized by the other.
static_assert(Layers::kCount == LayerTable::kCount);

/// The running engine's layers; throws std::logic_error when no engine runs.
LayerTable& table() {
    Engine* engine = Engine::running();
    if (!engine) throw std::logic_error("no engine is running: layers belong to one");
    return engine->layers();
}

void check(int index) {
    if (index < 0 || index >= Layers::kCount)
        throw std::out_of_range("layer index " + std::to_string(index) + " (0..31)");
}

}  // namespace

void Layers::define(int index, std::string name) {
    check(index);
    if (name.empty()) throw std::invalid_argument("layer " + std::to_string(index) + ": empty name");
    int existing = Layers::index(name);
    // Giving a layer the name it already has is allowed.
    if (existing >= 0 && existing != index)
        throw std::invalid_argument("layer name '" + name + "' already names layer " +
                                    std::to_string(existing));
    table().names[index] = std::move(name);
}

int Layers::index(const std::string& name) {
    // Unnamed layers hold an empty name, so searching for one would match the first of them.
    if (name.empty()) return -1;
    const auto& names = table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::name(int index) {
    check(index);
    return table().names[index];
}

void Layers::setCollision(int a, int b, bool collide) {
    check(a);
    check(b);
    auto& masks = table().masks;
    // Both rows change together to keep the matrix symmetric: for layers 3 and 5, masks[3] changes
    // bit 5 and masks[5] changes bit 3.
    if (collide) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
    ++table().version;
}

bool Layers::collides(int a, int b) {
    // Bad indices are answered before the table is touched, so they give false even with no engine
    // running.
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
    return (table().masks[a] >> b) & 1u;
}

uint32_t Layers::collisionMask(int layer) {
    if (layer < 0 || layer >= kCount) return 0;
    return table().masks[layer];
}

uint64_t Layers::version() { return table().version; }

LayerMask LayerMask::of(std::initializer_list<std::string> names) {
    uint32_t bits = 0;
    for (const std::string& n : names) {
        int i = Layers::index(n);
        // Must come before the shift, as shifting by -1 is undefined.
        if (i < 0) throw std::invalid_argument("unknown layer '" + n + "'");
        bits |= 1u << i;
    }
    return LayerMask(bits);
}

}  // namespace rm
