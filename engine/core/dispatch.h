#pragma once
// Every entry into game code goes through `dispatch`: an exception fails that one call, is written
// as one error line naming the class and the hook, and the frame goes on.
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace rm {

/// Writes the error line for a failed hook: "<Class>.<hook>: <what>".
void reportFault(const std::string& className, const char* hook, const char* what);

/// Runs `f`; any std::exception is reported against `className` and `hook` and swallowed.
/// Returns false when the call failed.
template <class F>
bool dispatch(const std::string& className, const char* hook, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportFault(className, hook, e.what());
    } catch (...) {
        reportFault(className, hook, "unknown exception");
    }
    return false;
}

}  // namespace rm
