#pragma once
// Compiling and linking GLSL ES 3.00 programs; internal to the renderer.
#include <string>

namespace rm {

/// A linked program, or 0 with `error` set. Needs a current GL context. `defines` is inserted
/// after the #version line of both stages (e.g. "#define LIT 1\n"). Loaded from the program
/// cache when it holds the program, else compiled and offered to it (engine/render/program_cache.h).
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                      std::string& error);

/// How this process's buildProgram calls were served, for tests and benchmarks.
struct ProgramBuildCounts {
    int compiled = 0;  ///< from source (successfully or not)
    int loaded = 0;    ///< from a cached binary
};
/// The counts so far.
const ProgramBuildCounts& programBuildCounts();

/// The renderer's GLSL sources, each starting with its #version line.
namespace shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kHudVertex;
extern const char* const kHudFragment;
}  // namespace shaders

}  // namespace rm
