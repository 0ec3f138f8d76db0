#pragma once
// Pad focus: while a game controller is in use, the D-pad moves a visible focus between the
// interactable buttons of the top-most canvas that has any, A presses the focused one (its
// onClick, as a tap would) and B or Back is the back key. A touch ends pad use and hides the focus. A System and a service;
// the game suspends it while the pad drives play instead of menus.
#include "engine/core/object_table.h"
#include "engine/core/system.h"

namespace rm {

class Button;
class Engine;

/// D-pad focus over the HUD's buttons. Main thread only.
class UiFocus : public System {
public:
    /// Provides the service and registers the system after the UiSystem (installing that first).
    static UiFocus& install(Engine& engine);
    /// The installed UiFocus, or nullptr.
    static UiFocus* find(Engine& engine);
    ~UiFocus() override;

    /// Step 1, after the UI took its touches: moves the focus and presses buttons.
    void afterInput(Engine& engine) override;
    /// While true the pad moves no focus and nothing is outlined.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }
    /// The focused button, or nullptr.
    Button* focused() const;

private:
    Engine* engine_ = nullptr;
    Handle focused_{};
    Button* focusedPtr_ = nullptr;
    bool suspended_ = false;
};

}  // namespace rm
