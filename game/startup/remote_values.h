#pragma once
// Reading the remote parameters the game acts on. A value of the wrong type or out of range is
// refused with a warning that names the key and the value kept, never read as a default.
#include <string>

namespace rm {

class Engine;
namespace remote {
class RemoteConfigClient;
}

/// Main thread, after activation: "ShowAdsAndroid" into "RemoteConfigCheck", and the
/// interstitial cap's remote tuning ("InterstitialCapSeconds", "InterstitialNoneBeforeFirstWin",
/// "InterstitialNoneInFirstLevel", each optional) into InterstitialCap::rules.
void applyRemoteValues(Engine& engine, const remote::RemoteConfigClient& client);

}  // namespace rm
