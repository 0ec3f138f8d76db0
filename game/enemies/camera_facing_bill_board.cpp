/*
 * Copies the camera's orientation by looking one step along its forward with its up, so the object
 * stays parallel to the view plane wherever it stands.
 */
#include "game/enemies/camera_facing_bill_board.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace rm {

void CameraFacingBillBoard::start() {
    GameObject* camera = world().findWithTag("MainCamera");
    if (!camera) throw MissingReference("main_Camera");
    main_Camera = camera->getComponent<Camera>();
}

void CameraFacingBillBoard::update() {
    Transform& camera = main_Camera->transform();
    transform().lookAt(transform().position() + camera.forward(), camera.up());
}

}  // namespace rm
