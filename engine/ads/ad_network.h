#pragma once
// The ad network interface, shaped after what the game's ad facade needs: initialisation with an
// application id, requests carrying test devices, keywords and text extras, banner views by
// unit/size/position, interstitials by unit, one shared rewarded video, and consent calls for the
// mediation partners. Networks report events on a thread of their own; sinks must hand them over.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"

namespace rm {
class GameObject;
}

namespace rm::ads {

/// What one ad request carries; built fresh for every load.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// The events a network reports for an ad.
enum class AdEventKind { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };

/// One report. `message` for FailedToLoad; `amount` and `rewardType` for Rewarded.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string message;
    double amount = 0;
    std::string rewardType;
};

/// Receives an ad's events, on the network's own thread.
using AdEventSink = std::function<void(const AdEvent&)>;

/// A banner of one unit. Main thread only.
class BannerView {
public:
    virtual ~BannerView() = default;
    /// Starts loading; Loaded or FailedToLoad follows on the network thread.
    virtual void load(const AdRequest& request) = 0;
    /// Makes the banner visible (once loaded).
    virtual void show() = 0;
    /// Hides it; it can be shown again.
    virtual void hide() = 0;
    /// Draws it centred in `slot`, a rectangle the app's layout reserves for it, scaled down to
    /// fit; nullptr (or a slot that is gone) puts it back at its screen position.
    virtual void placeIn(GameObject* slot) { (void)slot; }
};

/// A full-screen ad of one unit. Main thread only.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    /// Starts loading; Loaded or FailedToLoad follows on the network thread.
    virtual void load(const AdRequest& request) = 0;
    /// True once Loaded has been reported and until it is shown.
    virtual bool isLoaded() const = 0;
    /// Shows a loaded ad; Opened, then Closed when the player dismisses it.
    virtual void show() = 0;
    /// Releases it; no event follows.
    virtual void destroy() = 0;
};

/// The network's one rewarded video. Main thread only.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    /// Where its events go (replaces the previous sink).
    virtual void setSink(AdEventSink sink) = 0;
    /// Starts loading a video for the unit.
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    /// True while a loaded video waits to be shown.
    virtual bool isLoaded() const = 0;
    /// Shows it: Opened, Started, then Rewarded (if watched to the end) and Closed.
    virtual void show() = 0;
};

/// A mobile ad network. Main thread only; events go to the sinks on the network's thread.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// The emulator marker that counts as a test device.
    virtual std::string simulatorDevice() const { return "SIMULATOR"; }
    /// Whether the app pauses while a full-screen ad is up.
    virtual void setPauseOnBackground(bool pause) = 0;
    /// Initialises the network for the application id.
    virtual void initialize(const std::string& applicationId) = 0;
    /// A new banner for the unit with its size and place; events to `sink`.
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position, AdEventSink sink) = 0;
    /// A new interstitial for the unit; events to `sink`.
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId,
                                                               AdEventSink sink) = 0;
    /// The shared rewarded video.
    virtual RewardedVideo& rewardedVideo() = 0;
    /// Consent for mediation partner 0..2: partner 0 takes "restrict data collection", the others
    /// the consent flag itself.
    virtual void setPartnerConsent(int partner, bool value) = 0;
};

}  // namespace rm::ads
