#pragma once
// Steps the follow camera on its own object through the view anchors that stand beside whatever it
// follows (its target's siblings), and holds a 5-second opening view at level start during which the
// HUD's controls are hidden. A target without three siblings has no anchors: that frame step
// fails (the engine logs it) and the follow camera is left alone. A press never picks the view the
// camera follows already.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class CameraSwitch : public Component {
public:
    /// View anchors 0 to 2: children 0 to 2 of the followed object's parent, refilled every frame.
    std::vector<Ref<GameObject>> cameraSwitchView;
    /// 0 keeps the follow camera's own target, 4 the starting point, any other k anchor k - 1.
    int Switch = 0;
    /// The follow camera's target as read in the latest frame.
    Ref<GameObject> target{"target"};
    /// Child 0 of the target's parent, taken at the first run.
    Ref<GameObject> StartingPoint{"StartingPoint"};

    void awake() override;
    void start() override;
    void update() override;

    /// Button: the next anchor, back to the follow camera's own target after the last one; an
    /// anchor that is the followed object itself is passed over.
    void SwitchCamera();
    /// Button: jumps to view `n` (0 to 4).
    void OnCameraSwitch(int n);

private:
    Sequence StartView();
    /// Refills the anchors from the target's parent; throws MissingReference when it has none.
    void readAnchors();
};

}  // namespace rm
