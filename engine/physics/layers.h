#pragma once
// Named collision layers, the matrix of which layers collide, and layer masks for queries.
//
// There are 32 layers, 0..31; layer 0 is "Default" and the rest are free for the game to name. A
// scene object's layer is GameObject::layer(). The names and the matrix are project settings held
// by the running Engine (engine/core/layer_table.h): every engine starts with only "Default" named
// and every layer colliding with every layer, and its settings go with it. Physics worlds pick
// matrix changes up at their next step. Changing or reading them with no engine running throws
// std::logic_error.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace rm {

class Layers {
public:
    static constexpr int kCount = 32;

    /// Names layer `index` (0..31); throws std::out_of_range for a bad index and
    /// std::invalid_argument for an empty name or one that another layer already has.
    static void define(int index, std::string name);
    /// The index of the layer called `name`, or -1 when no layer has that name.
    static int index(const std::string& name);
    /// The name of layer `index`, empty when unnamed; throws std::out_of_range for a bad index.
    static const std::string& name(int index);

    /// Sets whether bodies on layers `a` and `b` collide (both ways); throws std::out_of_range.
    static void setCollision(int a, int b, bool collide);
    /// True when layers `a` and `b` collide; false for a bad index.
    static bool collides(int a, int b);
    /// Bit set of the layers that `layer` collides with (bit i for layer i).
    static uint32_t collisionMask(int layer);
    /// Grows on every matrix change, so worlds can tell when to re-filter their pairs.
    static uint64_t version();
};

/// A set of layers, as queries take it: bit i stands for layer i.
class LayerMask {
public:
    /// The empty set.
    constexpr LayerMask() = default;
    /// The set whose bit i stands for layer i.
    constexpr explicit LayerMask(uint32_t bits) : bits_(bits) {}

    /// Every layer.
    static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
    /// No layer: a query with it finds nothing.
    static constexpr LayerMask none() { return LayerMask(0u); }
    /// The one layer `index` (0..31); none for a bad index.
    static constexpr LayerMask layer(int index) {
        return index >= 0 && index < Layers::kCount ? LayerMask(1u << index) : none();
    }
    /// The layers with these names; throws std::invalid_argument naming an unknown one.
    static LayerMask of(std::initializer_list<std::string> names);

    /// The bits, bit i for layer i.
    constexpr uint32_t value() const { return bits_; }
    /// True when layer `index` is in the set.
    constexpr bool contains(int index) const {
        return index >= 0 && index < Layers::kCount && (bits_ >> index) & 1u;
    }
    /// Set union, intersection and complement.
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    uint32_t bits_ = 0;
};

}  // namespace rm
