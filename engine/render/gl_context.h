#pragma once
// Which GL context is current on the main thread. GPU objects (mesh buffers, textures, programs)
// remember the context they were made in: after a context change they are made again, and when
// their context is gone they are forgotten instead of deleted.
#include <cstdint>

namespace rm {

/// A fresh context id, never 0. Called by whoever creates a GL context.
uint64_t newGlContextId();
/// Called right after a context is made current (or with 0 right before it is destroyed).
void setCurrentGlContext(uint64_t id);
/// The id of the current context, or 0 when no GL context is current.
uint64_t currentGlContext();

}  // namespace rm
