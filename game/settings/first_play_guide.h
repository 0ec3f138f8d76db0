#pragma once
// The first-play guide: on the first level ever started, hints one at a time point at the stick,
// the turn strip, FIRE, CANNON, the transform button, the kills line and the timer. Each fades
// when the player does what it shows, or after a few seconds; a hint whose control is not on show
// waits for it (and is skipped if it never comes). While a hint's card is up the level holds
// still (time scale 0: no clock, no enemies), so nothing attacks a player who is reading; as the
// card fades the level runs, for two seconds before the next hint; a panel,
// the settings or a full-screen ad over the level hides the card and takes the hold over. Its
// card keeps clear of every control on show. It takes no touches. Marked shown (stored) when its
// first hint appears; the settings can ask for it again.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;

class FirstPlayGuide : public Component {
public:
    /// One hint: the objects it may point at (the first on show) and its text.
    struct Step {
        std::vector<std::string> targets;
        std::string text;
    };
    std::vector<Step> steps;             ///< in order
    Ref<GameObject> frame{"frame"};      ///< outline moved over the control a hint is about
    Ref<GameObject> card{"card"};        ///< the hint's card
    Ref<TextLabel> hintText{"hintText"};
    Ref<GameObject> panels{"panels"};    ///< the level's panels; the guide hides under any of them
    float hintSeconds = 5;               ///< real seconds a hint stays without the player acting
    float waitSeconds = 12;              ///< game seconds a hint waits for its control to show

    void start() override;
    void update() override;
    void onDisable() override;

    /// The step on show, or -1 when the guide is over (or never ran).
    int currentStep() const { return step_; }
    /// True while a card is up and the guide holds the level still.
    bool holding() const { return holding_; }

private:
    GameObject* shownTarget();
    bool done(GameObject& target);
    bool screenTaken();
    void hide();
    void hold(bool on);
    void place(GameObject& target);
    void next();
    void markShown();

    int step_ = -1;
    float shownFor_ = 0;
    float waitedFor_ = 0;
    float fade_ = 0;
    float playFor_ = 0;         // real seconds of play left before the next hint
    bool fadingOut_ = false;
    int formAtStart_ = 0;
    bool holding_ = false;
    int placedStep_ = -1;      // what the card was last placed for
    glm::vec4 placedFor_{0};
    glm::ivec2 placedWindow_{0};
};

/// True while the level's first-play guide holds it still: the level counts as running (a focus
/// loss pauses it, the pad drives it) though its time scale is 0.
bool guideHoldsLevel(Engine& engine);

/// The guide's steps for a level.
std::vector<FirstPlayGuide::Step> levelGuideSteps();

}  // namespace rm
