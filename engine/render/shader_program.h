#pragma once
// Compiling and linking GLSL ES 3.00 programs; internal to the renderer.
#include <string>

namespace rm {

/// A linked program, or 0 with `error` set. Needs a current GL context. `defines` is inserted
/// after the #version line of both stages (e.g. "#define LIT 1\n").
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                      std::string& error);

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
