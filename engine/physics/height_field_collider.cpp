/*
 * Checks and stores a grid of heights, then turns it into a Bullet terrain shape on demand. A new
 * grid replaces the old one and queues a rebuild; the build scales a copy of the heights and
 * leaves the stored ones unscaled.
 */
#include "engine/physics/height_field_collider.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/physics_internal.h"

namespace rm {

HeightFieldCollider::HeightFieldCollider(int columns, int rows, std::vector<float> heights,
                                         glm::vec2 cellSize) {
    setHeights(columns, rows, std::move(heights), cellSize);
}

void HeightFieldCollider::setHeights(int columns, int rows, std::vector<float> heights, glm::vec2 cellSize) {
    if (columns < 2 || rows < 2)
        throw std::invalid_argument("height field: " + std::to_string(columns) + " x " + std::to_string(rows) +
                                    " grid (at least 2 x 2)");
    // Widened before multiplying, so a huge grid cannot overflow int. The checks all run before
    // the first assignment, so a throw leaves the old grid intact.
    if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
        throw std::invalid_argument("height field: " + std::to_string(heights.size()) + " heights for a " +
                                    std::to_string(columns) + " x " + std::to_string(rows) + " grid");
    // Written as a negated comparison so that NaN is refused too.
    if (!(cellSize.x > 0) || !(cellSize.y > 0)) throw std::invalid_argument("height field: cell size not positive");
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(heights);
    cellSize_ = cellSize;
    shapeChanged();
}

void HeightFieldCollider::buildShape(physics_detail::ShapeBuild& build) const {
    // A default-constructed collider has no grid, and the bounds below would dereference the end
    // of an empty range.
    if (heights_.empty()) return;
    if (build.convexOnly) {
        logWarning("HeightFieldCollider on " + gameObject().name() +
                   ": height fields are static only, left out of the rigid body");
        return;
    }
    const glm::vec3 s = glm::abs(build.scale);
    // Bullet keeps a pointer to the heights instead of copying them, so they go in the build's
    // storage, which must outlive the shape.
    build.heightData.resize(heights_.size());
    for (size_t i = 0; i < heights_.size(); ++i) build.heightData[i] = heights_[i] * s.y;
    const auto [lo, hi] = std::minmax_element(build.heightData.begin(), build.heightData.end());
    // Bullet centres the field vertically between these bounds: heights 2 to 6 are centred on 4,
    // which the offset adds back.
    const float minH = *lo, maxH = *hi;
    auto field = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, build.heightData.data(), minH, maxH,
                                                              1, false);
    field->setLocalScaling(btVector3(cellSize_.x * s.x, 1.0f, cellSize_.y * s.z));
    build.shape = std::move(field);
    // The simulation centres the grid on its bounds; put column 0, row 0 back at the centre.
    build.offset = center() * build.scale +
                   glm::vec3(0.5f * static_cast<float>(columns_ - 1) * cellSize_.x * s.x, 0.5f * (minH + maxH),
                             0.5f * static_cast<float>(rows_ - 1) * cellSize_.y * s.z);
}

}  // namespace rm
