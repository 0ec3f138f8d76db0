#pragma once
// What the player feels of damage: when the player's health drops, a red flash at the edge of the
// screen on the side the hit came from (all edges when the side is unknown), and from `lowHealth`
// down the health bar pulses red and a warning sound plays (on the way down, then every
// `warningEvery` seconds). Sits on the gameplay HUD; it reads the health and changes none of it.
#include "engine/audio/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class Image;

class DamageFeedback : public Component {
public:
    /// The screen edges that flash, as seen from the camera.
    enum Edge { Left, Right, Ahead, Behind, kEdges };

    Ref<Image> edges[kEdges] = {Ref<Image>{"edgeLeft"}, Ref<Image>{"edgeRight"}, Ref<Image>{"edgeAhead"},
                                Ref<Image>{"edgeBehind"}};  ///< red strips, hidden at rest
    Ref<Image> healthBar{"healthBar"};  ///< pulses at low health
    SoundClipPtr warningSound;          ///< played on the HUD's own sound source
    int lowHealth = 30;                 ///< health at and below which the warning runs
    float flashTime = 0.6f;             ///< seconds the edge flash takes to fade, real time
    float warningEvery = 4;             ///< seconds between warnings while the health stays low
    float hitMemory = 0.3f;             ///< a touch this recent (real seconds) gives a hit its side

    void start() override;
    void update() override;

    /// The edges the latest drop flashed (bit per Edge), 0 before any.
    int lastFlash() const { return lastFlash_; }
    /// Whether the low-health warning runs.
    bool warning() const { return warning_; }

private:
    int sideOfLatestHit() const;

    int lastHealth_ = 0;
    int lastFlash_ = 0;
    float flashLeft_ = 0;
    bool warning_ = false;
    double nextWarning_ = 0;
    glm::vec4 barColor_{1};
};

}  // namespace rm
