#include "engine/render/gl_context.h"

namespace rm {

namespace {
// Plain integers with constant initialisation: valid even while other statics are destroyed,
// when cached meshes ask whether their context still exists.
uint64_t gNextId = 1;
uint64_t gCurrent = 0;
}  // namespace

uint64_t newGlContextId() { return gNextId++; }
void setCurrentGlContext(uint64_t id) { gCurrent = id; }
uint64_t currentGlContext() { return gCurrent; }

}  // namespace rm
