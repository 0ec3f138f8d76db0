/*
 * Runs a chain of callbacks that ends in new settings: start() checks the service's dependencies,
 * then defaults are set, a fetch is started, and its completion activates the values and hands
 * them to applyRemoteValues. Each step starts the next, so a failed dependency check ends the
 * chain before any fetch. Progress goes both to the engine log and to logText, a size-limited copy
 * that drops its oldest lines first.
 */
#include "game/startup/remote_config_fb_script.h"

#include <climits>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/core/ref.h"
#include "game/startup/remote_values.h"

namespace rm {

namespace {

remote::RemoteConfigClient& client(Engine& engine) {
    return engine.service<remote::RemoteConfigClient>();
}

std::string formatTime(int64_t ms) {
    // Whole seconds only: 1500 ms prints as 1970-01-01 00:00:01 UTC.
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace

void RemoteConfig_FB_Script::DebugLog(const std::string& line) { writeLine(LogLevel::Info, line); }

// Error lines are kept in logText like any other, trimmed and scrolled the same way.
void RemoteConfig_FB_Script::writeLine(LogLevel level, const std::string& line) {
    Log::instance().write(level, line);
    logText += line + "\n";
    // Whole lines leave from the front until the text fits. A single line longer than kMaxLogSize
    // is removed as well, which leaves logText empty.
    while (static_cast<int>(logText.size()) > kMaxLogSize) {
        size_t end = logText.find('\n');
        if (end == std::string::npos) {
            logText.clear();
            break;
        }
        // The line break goes with its line, so the text that remains starts at the beginning of a
        // line.
        logText.erase(0, end + 1);
    }
    // A position past the end of any text this size, so the view follows the newest line.
    scrollViewVector.y = static_cast<float>(INT_MAX);
}

void RemoteConfig_FB_Script::start() {
    // The answer can come after this component is gone, so the callback captures a Ref and tests
    // it before touching any member.
    Ref<RemoteConfig_FB_Script> self("RemoteConfig_FB_Script", this);
    client(engine()).checkDependencies([self](remote::DependencyStatus status) {
        if (!self) return;
        RemoteConfig_FB_Script& me = self.get();
        me.dependencyStatus = status;
        if (status == remote::DependencyStatus::Available) {
            me.InitializeRemoteConfig();
        } else {
            std::string line = std::string("Could not resolve all online service dependencies: ") +
                               remote::toString(status);
            me.writeLine(LogLevel::Error, line);
        }
    });
}

void RemoteConfig_FB_Script::InitializeRemoteConfig() {
    // Defaults go in before the fetch starts. Of these keys, ShowAdsAndroid is the one
    // applyRemoteValues turns into a setting.
    client(engine()).setDefaults(
        {{"GameEasy", false}, {"ShowAdsIOS", false}, {"ShowAdsAndroid", true}});
    DebugLog("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfig_FB_Script::FetchDataAsync() {
    DebugLog("Fetching data...");
    Ref<RemoteConfig_FB_Script> self("RemoteConfig_FB_Script", this);
    client(engine()).fetch(0, [self](remote::FetchOutcome outcome) {
        if (self) self.get().FetchComplete(outcome);
    });
}

void RemoteConfig_FB_Script::FetchComplete(remote::FetchOutcome outcome) {
    // The outcome only picks a log line. What happens to the values depends on lastFetchStatus
    // below, which is examined even after a canceled or faulted fetch.
    if (outcome == remote::FetchOutcome::Canceled)
        DebugLog("Fetch canceled.");
    else if (outcome == remote::FetchOutcome::Faulted)
        DebugLog("Fetch encountered an error.");
    else
        DebugLog("Fetch completed successfully!");

    remote::RemoteConfigClient& rc = client(engine());
    remote::FetchInfo info = rc.info();
    switch (info.lastFetchStatus) {
        case remote::LastFetchStatus::Success:
            // Activation has to come before applyRemoteValues, which reads the client's values as
            // they stand after it.
            rc.activate();
            DebugLog("Remote data loaded and ready (last fetch time " + formatTime(info.fetchTimeMs) +
                     ").");
            DebugLog("Current Data:");
            applyRemoteValues(engine(), rc);
            break;
        // Here and on failure applyRemoteValues is not called, so the stored setting and the cap
        // rules stay as they were.
        case remote::LastFetchStatus::Pending: DebugLog("Latest Fetch call still pending."); break;
        case remote::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == remote::FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + formatTime(info.throttledEndTimeMs));
            else if (info.lastFetchFailureReason == remote::FetchFailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            // Our own addition: the cause, so a bad address or server can be told apart.
            // It may quote the server's answer: escaped, so no byte of it reaches the log raw.
            if (!info.error.empty()) logWarning("remote config: " + printable(info.error));
            break;
    }
}

}  // namespace rm
