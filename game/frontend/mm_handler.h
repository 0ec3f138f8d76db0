#pragma once
// The start menu: the XP balance, Play on to the showroom, the developer's, privacy-policy and
// store pages, and an exit confirmation that the back key opens.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class TextLabel;

class mm_handler : public Component {
public:
    /// Loading overlay, shown by Play.
    Ref<GameObject> load{"load"};
    /// Exit confirmation; its buttons call yes and no.
    Ref<GameObject> exit{"exit"};
    /// The XP balance.
    Ref<TextLabel> XPText{"XPText"};

    void start() override;
    void update() override;

    /// Shows the loading overlay and moves on to the showroom.
    void play();
    /// Opens the developer's store page.
    void moreGame();
    /// Opens the privacy-policy page.
    void privacy();
    /// Opens the game's own store page.
    void Rateus();
    /// Exit confirmed: quits the app.
    void yes();
    /// Exit declined: hides the confirmation.
    void no();
};

}  // namespace rm
