#pragma once
// A small scene for trying the engine out: a spinning box and a frame counter.
namespace rm {
class Engine;
/// Builds the sandbox scene into the engine's world.
void buildSandboxScene(Engine& engine);
}  // namespace rm
