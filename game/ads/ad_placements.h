#pragma once
// Ad placements: small components a designer attaches to a panel or overlay. Becoming active
// asks the facade for a banner or an interstitial; banners reverse that when the panel goes. So
// which panel carries which placement decides when an ad is asked for, and game logic never does.
// With no facade in the run every placement skips its ad step. A banner placement may name a
// `Slot`, a rectangle the scene's layout keeps clear of controls and labels, to draw its banner in.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rm {

class AdsPlugin;

/// Request-and-show of the pre-loaded interstitial for interOnSelectionAdUnitId on activation.
class loadingads : public Component {
public:
    void onEnable() override;
};

/// Request-and-show of the plain interstitial for interOnModeSelection on activation.
class InterstitailEnableAndDisableScript : public Component {
public:
    void onEnable() override;
};

/// Request-and-show of the pre-loaded interstitial for interOnGpEndAdUnitId on activation.
class PreLoadInterstitailEnableAndDisableScript : public Component {
public:
    void onEnable() override;
};

/// The standard banner: shown while the panel is open (ShowBanner) or while it is closed.
class BannerEnableAndDisableScript : public Component {
public:
    bool ShowBanner = false;
    Ref<GameObject> Slot{"Slot"};
    void onEnable() override;
    void onDisable() override;
};

/// Shared behaviour of the banner placements that register with the facade's hide-all and
/// show-all lists: while registered, hide-all hides their banner and show-all shows it again.
class RegisteredBannerPlacement : public Component {
public:
    Ref<GameObject> Slot{"Slot"};

    ~RegisteredBannerPlacement() override { unregisterSteps(); }
    void onEnable() override;
    void onDisable() override;

protected:
    /// Whether activation shows the banner (true) or hides it (false).
    virtual bool showOnEnable() const = 0;
    /// Whether deactivation shows the banner (true) or hides it (false).
    virtual bool showOnDisable() const = 0;
    virtual void request(AdsPlugin& ads) = 0;
    /// The unit of the banner it requests.
    virtual std::string unitId() const = 0;
    virtual void show(AdsPlugin& ads) = 0;
    virtual void hide(AdsPlugin& ads) = 0;

private:
    void apply(bool showIt);
    void registerSteps();
    void unregisterSteps();
    uint64_t hideId_ = 0;
    uint64_t showId_ = 0;
};

/// Banner placements whose one flag says "show while active"; inactive does the reverse.
class FlaggedBannerPlacement : public RegisteredBannerPlacement {
protected:
    virtual bool flag() const = 0;
    bool showOnEnable() const override { return flag(); }
    bool showOnDisable() const override { return !flag(); }
};

/// The big banner (bigBannerAdUnitId, bigBannerSize, BigbannerPosition).
class BigBannerEnableAndDisableScript : public FlaggedBannerPlacement {
public:
    bool ShowBigBanner = false;

protected:
    bool flag() const override { return ShowBigBanner; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// The left extra banner (ExtraBigbannerLeftAdUnitId, small size, bottom left).
class ExtraBigBannerLeftEnableAndDisableScript : public FlaggedBannerPlacement {
public:
    bool ShowExtraBigBanner = false;

protected:
    bool flag() const override { return ShowExtraBigBanner; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// The right extra banner (ExtraBigbannerRightAdUnitId, large square, bottom right).
class ExtraBigBannerRightEnableAndDisableScript : public FlaggedBannerPlacement {
public:
    bool ShowExtraBigBanner = false;

protected:
    bool flag() const override { return ShowExtraBigBanner; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// A small banner for unit `ID`, placed bottom right (the "right" position of the settings).
class extraBigBannerWithIDLeftEnableDisable : public FlaggedBannerPlacement {
public:
    bool ShowExtraBigBanner = false;
    std::string ID;

protected:
    bool flag() const override { return ShowExtraBigBanner; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// A small banner for unit `ID`, placed bottom left (the "left" position of the settings).
class extraBigBannerWithIDRightEnableDisable : public FlaggedBannerPlacement {
public:
    bool ShowExtraBigBanner = false;
    std::string ID;

protected:
    bool flag() const override { return ShowExtraBigBanner; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// The gameplay banner for unit `ID` (BannerGamePlay size, bottom left): EnableCheck says whether
/// activation shows it, DisableCheck whether deactivation does.
class BannerGamePlayEnable : public RegisteredBannerPlacement {
public:
    std::string ID;
    bool EnableCheck = false;
    bool DisableCheck = false;

protected:
    bool showOnEnable() const override { return EnableCheck; }
    bool showOnDisable() const override { return DisableCheck; }
    void request(AdsPlugin& ads) override;
    std::string unitId() const override;
    void show(AdsPlugin& ads) override;
    void hide(AdsPlugin& ads) override;
};

/// While active, every registered banner is hidden; deactivation shows them again.
class AdsActivatorDeActovatorScript : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace rm
