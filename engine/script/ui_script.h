#pragma once
// UI automation scripts: one command a line, driving the game the way a player does.
//
//   wait SECONDS          real time (frames x dt when the dt is fixed, so it passes while paused)
//   frames N              run N frames
//   tap NAME              a real tap at the centre of the visible object of that name
//   tapxy X Y             a real tap at reference pixels (1080 tall, 1080 x width / height wide)
//   key down|up|press KEY
//   axis NAME VALUE       pins a named axis
//   focus lost|gained     the app loses or regains focus, as the platform reports it
//   pad down|up BUTTON    a game-controller button (A B X Y Back Start LeftShoulder RightShoulder
//                         DpadUp DpadDown DpadLeft DpadRight), through the same input as a real pad
//   pad axis NAME VALUE   a stick (LeftX LeftY RightX RightY), -1..1
//   print scene|timescale|setting KEY|label NAME|active NAME
//   print layout          one line per visible touch target or text label: NAME x y w h button|label
//                         in reference pixels (1080 tall, origin top left)
//   print position NAME   "x y z", world position of the first active object of that name
//   print yaw NAME        its heading about the vertical, degrees
//   print centre NAME     window-pixel centre "X Y" of the visible UI object of that name
//   print tagged TAG      how many active objects carry that tag
//   print where TAG       world position "X Y Z" of the first active object with that tag
//   print NAME            a value the game added (script_values.h)
//   drag X1 Y1 X2 Y2 SECONDS, touch down|move|up ID X Y   fingers (see ui_script_pointer.h)
//
// Blank lines and lines starting with '#' are skipped. Each print writes one line holding the
// value alone to the output stream.
#include <glm/glm.hpp>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/ui_script_pointer.h"

namespace rm {

class Engine;

/// A script line that cannot be parsed or run; carries its 1-based line number.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;
    /// Its numeric words in order, parsed and range-checked when the script was read.
    std::vector<double> numbers;
    /// The whole number of `frames N`.
    long long count = 0;
};

/// Parses a whole script; throws ScriptError at the first bad line.
std::vector<ScriptCommand> parseUiScript(std::istream& in);

/// Runs a parsed script against an engine, one command at a time, between frames.
class UiScriptRunner {
public:
    UiScriptRunner(std::vector<ScriptCommand> commands, std::ostream& out);
    /// Called before every frame: runs commands until one needs frames to pass.
    /// Throws ScriptError when a command cannot be carried out.
    void beforeFrame(Engine& engine);
    /// True once the last command has run and its frames have passed.
    bool finished() const {
        return next_ >= commands_.size() && framesLeft_ == 0 && !tapPending_ && !pointer_.busy() &&
               waitUntil_ < 0;
    }

private:
    void run(Engine& engine, const ScriptCommand& c);
    void print(Engine& engine, const ScriptCommand& c);

    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    size_t next_ = 0;
    long long framesLeft_ = 0;
    double waitUntil_ = -1;  ///< real clock target of a wait when the dt is not fixed
    bool tapPending_ = false;
    glm::vec2 tapAt_{0};
    ScriptPointer pointer_;
};

}  // namespace rm
