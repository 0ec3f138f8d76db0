#pragma once
// The full chase camera: hangs behind and above its target at a fixed pitch, turns with the
// target's heading through a critically damped spring and pulls in where the line of sight is
// blocked. It can also glide to view anchors carried by its target (child 1 of it), taken when it
// first runs and again whenever it is pointed at another body that carries a full set, so that a
// view never shows a form the player has left; R reloads the scene and C steps through the views.
// Runs in the frame step.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace rm {

class VehicleCamera : public Component {
public:
    Ref<GameObject> target{"target"};            ///< what the camera chases; child 1 holds the anchors
    float smooth = 0.3f;                          ///< heading spring smoothing time, seconds
    float rotationSmooth = 1.4f;                  ///< per second, towards a view anchor's rotation
    float distance = 5;                           ///< longest distance from the chase point
    float height = 1;                             ///< chase point above the target's position
    float Angle = 20;                             ///< fixed pitch, degrees down
    std::vector<Ref<GameObject>> cameraSwitchView;  ///< the view anchors of the latest target that has them
    LayerMask lineOfSightMask;                    ///< layers that block the view; empty: none
    float yVelocity = 0;                          ///< heading spring velocity, degrees per second
    int Switch = 0;                               ///< 0 chase; k: view on anchor k - 1
    int vehicleNo = 0;                            ///< the key "VehicleNo"
    int lvlNo = 0;                                ///< the key "LevelNo" when first run

    void awake() override;
    void start() override;
    void update() override;

    /// Next view; after the last anchor back to the chase.
    void CameraSwitch();
    /// Goes to view `swi` (unchecked: a view without an anchor holds the camera still).
    void CameraSwitch(int swi);
    /// Retargets to the player's car in use, making it dynamic outside level 2 for a chosen car,
    /// and takes the view anchors from it.
    void SetTarget();
    /// Distance from `targetPoint` along `direction` at which the camera still sees it.
    float AdjustLineOfSight(glm::vec3 targetPoint, glm::vec3 direction);

private:
    void fillViews();
    bool carriesViews(const GameObject& body) const;
    Ref<GameObject> viewsFrom_{"viewsFrom"};  ///< the body the anchors were taken from
    int viewCount() const { return static_cast<int>(cameraSwitchView.size()); }
};

}  // namespace rm
