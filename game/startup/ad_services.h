#pragma once
namespace rm {
class Engine;
/// Main thread, start-up (before the first scene): loads the build settings, installs the house
/// ad network and the remote configuration client. Bad config files are reported in one error
/// line each and replaced by safe defaults (no ads), never a crash.
void installAdServices(Engine& engine);
}  // namespace rm
