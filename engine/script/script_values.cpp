/*
 * Keeps the name-to-reader table in a function-local static, built on first use, so values can be
 * added from any start-up code whatever its order.
 */
#include "engine/script/script_values.h"

#include <map>

namespace rm {

namespace {

std::map<std::string, ScriptValueReader>& values() {
    static std::map<std::string, ScriptValueReader> all;
    return all;
}

}  // namespace

void addScriptValue(const std::string& name, ScriptValueReader read) { values()[name] = std::move(read); }

const ScriptValueReader* findScriptValue(const std::string& name) {
    auto it = values().find(name);
    return it == values().end() ? nullptr : &it->second;
}

}  // namespace rm
