#pragma once
// What a player sees of the HUD right now, widget by widget, in the reference pixels scripts tap
// (the canvas is 1080 tall and 1080 x width / height wide, origin top left): the touch targets
// that take fingers and the labels that show text. Layout checks and `print layout` read it.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace rm {

class Engine;
class GameObject;

/// One visible widget.
struct LayoutItem {
    GameObject* object = nullptr;
    std::string name;
    Rect rect;                  ///< reference pixels
    bool button = false;        ///< takes touches (else a label with text)
    bool belowModal = false;    ///< a modal panel drawn later covers it
    const GameObject* owner = nullptr;  ///< for a caption: the touch target it sits on, else nullptr
};

/// The visible touch targets that accept a finger (not the backs of modal views: ModalPanel,
/// TouchBlocker) and the visible labels with text, in draw order. Empty when no UiSystem is installed.
std::vector<LayoutItem> layoutItems(Engine& engine);
/// Writes one line per item: `NAME x y w h button|label`, rounded to whole reference pixels.
void writeLayout(std::ostream& out, const std::vector<LayoutItem>& items);

}  // namespace rm
