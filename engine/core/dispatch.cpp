/*
 * Formats a failed hook as one error line through logError.
 */
#include "engine/core/dispatch.h"

namespace rm {

void reportFault(const std::string& className, const char* hook, const char* what) {
    logError(className + "." + hook + ": " + what);
}

}  // namespace rm
