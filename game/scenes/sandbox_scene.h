#pragma once
// A small scene for trying the engine out: a box on a floor that a stick drives, and buttons
// that recolour it and put it back.
namespace rm {
class Engine;
/// Builds the sandbox scene into the engine's world.
void buildSandboxScene(Engine& engine);
}  // namespace rm
