#pragma once
// A grid of heights for terrain. Column c and row r stand at local (c * cell.x, height, r * cell.y)
// from the collider's centre: columns run along +X, rows along +Z, so the centre is the grid's
// corner at column 0, row 0. Height fields are static only; on a rigid body one is left out with a
// warning.
#include <vector>

#include "engine/physics/collider.h"

namespace rm {

/// Static terrain collider made of a regular grid of heights.
class HeightFieldCollider : public Collider {
public:
    HeightFieldCollider() = default;
    /// The grid of `columns` x `rows` heights; see setHeights.
    HeightFieldCollider(int columns, int rows, std::vector<float> heights,
                        glm::vec2 cellSize = glm::vec2(1.0f));

    /// Replaces the grid: heights[row * columns + column]. Throws std::invalid_argument when there
    /// are fewer than 2 columns or rows, the count does not match, or a cell size is not positive.
    void setHeights(int columns, int rows, std::vector<float> heights,
                    glm::vec2 cellSize = glm::vec2(1.0f));
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    glm::vec2 cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }

protected:
    void buildShape(physics_detail::ShapeBuild& build) const override;

private:
    int columns_ = 0;
    int rows_ = 0;
    glm::vec2 cellSize_{1.0f};
    std::vector<float> heights_;
};

}  // namespace rm
