#pragma once
// Values the game adds to the UI scripts' vocabulary: `print NAME` writes what NAME's reader
// returns for the running engine (one line, the value alone). Names are added once at start-up,
// before any script is parsed, so that a script naming an unknown value is refused before it runs.
#include <functional>
#include <string>

namespace rm {

class Engine;

/// Reads a value for `print NAME` from the running engine.
using ScriptValueReader = std::function<std::string(Engine&)>;

/// Adds `print name`, or replaces its reader. Main thread, before scripts are parsed.
void addScriptValue(const std::string& name, ScriptValueReader read);

/// The reader of `print name`, or nullptr when no value has that name.
const ScriptValueReader* findScriptValue(const std::string& name);

}  // namespace rm
