#pragma once
// Draws a mesh at its object's transform while the object is active in the hierarchy and the
// component is enabled.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace rm {

/// A visible mesh. Several renderers may share one mesh; the renderer sorts to batch them.
class MeshRenderer : public Component {
public:
    /// No mesh yet: draws nothing.
    MeshRenderer() = default;
    /// Draws `mesh` with `material`.
    MeshRenderer(std::shared_ptr<Mesh> mesh, Material material)
        : mesh(std::move(mesh)), material(material) {}

    std::shared_ptr<Mesh> mesh;  ///< nothing is drawn while null
    Material material;           ///< read each frame
    /// Draws a soft dark disc on the ground below this object (see EnvironmentSettings).
    bool castsBlobShadow = false;
    /// Radius of the disc in units; 0 takes half the larger ground extent of the scaled mesh.
    float blobShadowRadius = 0.0f;
};

}  // namespace rm
