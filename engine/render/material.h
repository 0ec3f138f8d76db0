#pragma once
// How a mesh surface looks: one colour over the vertex colours, lit by the scene's sun or unlit.
#include <glm/glm.hpp>

namespace rm {

/// Surface settings of a MeshRenderer. Colours are linear 0..1, straight alpha.
struct Material {
    glm::vec4 baseColor{1.0f};   ///< multiplies the mesh's vertex colours
    glm::vec3 emissive{0.0f};    ///< added after lighting; glows in the dark and through fog
    bool unlit = false;          ///< colour as is, no sun or ambient
    bool transparent = false;    ///< alpha-blended, drawn after opaque surfaces, far to near
    bool doubleSided = false;    ///< draw back faces too (thin planes such as water or signs)
};

}  // namespace rm
