#pragma once
// Scripted fingers for UI scripts, in reference pixels like tapxy:
//
//   drag X1 Y1 X2 Y2 SECONDS   one finger lands at the first point, moves along the line for that
//                              long (real time: frames x dt when the dt is fixed) and lifts at the end
//   touch down|move|up ID X Y  finger ID (0 to 99) of several at once; no frames pass
#include <glm/glm.hpp>
#include <string>

namespace rm {

class Engine;
struct ScriptCommand;

/// Whether `verb` names a finger command (defined with the parser).
bool isPointerCommand(const std::string& verb);
/// Checks a finger command's shape; throws ScriptError when it is wrong (defined with the parser).
void validatePointerCommand(const ScriptCommand& c);

/// The fingers a running script holds: at most one drag at a time, and touches by id.
class ScriptPointer {
public:
    /// Carries out a validated finger command: a drag lands its finger now, a touch is queued.
    void run(Engine& engine, const ScriptCommand& c);
    /// Before every frame: moves a drag on (and lifts it at its end). True while a drag is under way.
    bool step(Engine& engine);
    /// True while a drag still needs frames.
    bool busy() const { return dragging_; }

private:
    bool dragging_ = false;
    bool lifting_ = false;   ///< the drag has reached its end point; it lifts before the next frame
    glm::vec2 from_{0}, to_{0};  ///< window pixels
    double start_ = 0;       ///< real clock when the finger landed
    double duration_ = 0;    ///< seconds
};

}  // namespace rm
