#pragma once
namespace rm {
class Engine;
/// Scene builder for the consent screen (build index 0): the ad facade, the remote switch and the
/// consent question.
void buildConsentScene(Engine& engine);
}  // namespace rm
