#pragma once
// The remote ad switch: asks the remote configuration service for the game's parameters on every
// start and turns "ShowAdsAndroid" into the settings key "RemoteConfigCheck". Every answer of
// the service reaches it on the main thread (the client hands them over in the frame loop).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/remote/remote_config_client.h"

namespace rm {

class RemoteConfig_FB_Script : public Component {
public:
    std::string logText;
    static constexpr int kMaxLogSize = 16382;
    glm::vec2 scrollViewVector{0};
    remote::DependencyStatus dependencyStatus = remote::DependencyStatus::UnavailableOther;

    void start() override;

    /// Main thread: appends one line to the engine log and to logText, trimming old lines.
    void DebugLog(const std::string& line);

private:
    void writeLine(LogLevel level, const std::string& line);
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(remote::FetchOutcome outcome);
};

}  // namespace rm
