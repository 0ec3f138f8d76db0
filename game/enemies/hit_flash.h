#pragma once
// The hit marker on an enemy: every touch of a body tagged "PlayerBullet" makes the enemy's meshes
// glow white for a moment and plays a short tick on the main camera's sound source, so that the
// player knows the shot landed. Presentation only: the damage rule stays with the enemy's script.
#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class MeshRenderer;

class HitFlash : public Component {
public:
    SoundClipPtr hitSound;       ///< the tick played on every hit
    float flashTime = 0.12f;     ///< seconds of glow, real time
    glm::vec3 glow{0.9f, 0.9f, 0.85f};  ///< added to the meshes' own glow at the start of the flash

    void onCollisionEnter(const Collision& collision) override;
    void update() override;
    void onDisable() override;

    /// Whether the flash shows now.
    bool flashing() const { return left_ > 0; }
    /// Hits seen since the enemy was created.
    int hits() const { return hits_; }

private:
    struct Part {
        Ref<MeshRenderer> mesh{"mesh"};
        glm::vec3 emissive{0};
    };
    void paint(float strength);

    std::vector<Part> parts_;
    float left_ = 0;
    int hits_ = 0;
};

}  // namespace rm
