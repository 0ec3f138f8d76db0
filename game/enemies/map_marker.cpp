/*
 * Puts the owner's blip on the scene's minimap at start; a switch made before that is held in
 * active_ and applied once the marker exists.
 */
#include "game/enemies/map_marker.h"

#include "engine/core/world.h"
#include "engine/kit/minimap.h"

namespace rm {

void MapMarker::start() {
    Minimap* map = world().findObjectOfType<Minimap>();
    if (!map) return;  // a scene without a map simply shows no blips
    map_ = map;
    marker_ = &map->addMarker(&gameObject(), color);
    marker_->shape = shape;
    marker_->size = size;
    marker_->setActive(active_);
}

// The map owns the marker, so the raw pointer must not be handed out after the map is gone.
MinimapMarker* MapMarker::marker() const { return map_.valid() ? marker_ : nullptr; }

void MapMarker::setActive(bool active) {
    active_ = active;
    if (MinimapMarker* m = marker()) m->setActive(active);
}

}  // namespace rm
