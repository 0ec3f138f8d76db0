#pragma once
// Keeps the player in sight of the camera it sits on: whatever stands between the camera and the
// player (enemies, props, buildings), and whatever the camera is inside of or brushing against,
// fades to see-through while it blocks, and fades back when it no longer does. Presentation only:
// it moves no camera and changes no collider. Runs in the late step, after the cameras.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace rm {

class MeshRenderer;

class SightClearing : public Component {
public:
    LayerMask blockers;           ///< layers whose bodies fade when they block the view
    float seeThroughAlpha = 0.22f;  ///< opacity of a blocker, times its own
    float lensRadius = 1.4f;      ///< bodies this close to the camera fade too (hovering at the lens)
    float lensAlpha = 0.05f;      ///< their opacity: at the lens even a faint body would fill the view
    float fadeRate = 5;           ///< opacity per second of real time
    float focusHeight = 1.0f;     ///< how far above the player's origin the view is kept clear

    void lateUpdate() override;
    void onDisable() override;

    /// Whether `body`'s meshes are shown see-through this frame (fading out or faded).
    bool seeThrough(const GameObject& body) const;

private:
    struct Part {
        Ref<MeshRenderer> mesh{"mesh"};
        float alpha = 1;        ///< the material's own opacity
        bool transparent = false;  ///< the material's own blending
    };
    struct Faded {
        Ref<GameObject> body{"body"};
        float opacity = 1;
        float wanted = 1;  ///< the opacity this frame's blocking asks for; 1 when clear
        std::vector<Part> parts;
    };

    void block(GameObject& body, float opacity);
    void apply(Faded& f) const;
    static void restore(Faded& f);

    std::vector<Faded> faded_;
};

}  // namespace rm
