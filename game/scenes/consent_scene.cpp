#include "game/scenes/consent_scene.h"

#include "engine/core/engine.h"
#include "engine/ui/touch_blocker.h"
#include "game/ads/ads_plugin.h"
#include "game/scenes/consent_question.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/remote_config_fb_script.h"
#include "game/startup/user_consent_manager.h"

namespace rm {

void buildConsentScene(Engine& engine) {
    World& world = engine.world();

    // The facade lives on its own root, kept for the whole run once it wakes.
    GameObject& adsRoot = world.createObject("AdsPlugin");
    AdsPlugin& ads = adsRoot.addComponent<AdsPlugin>();
    GameObject& loaderCanvas = uiCanvas(world, "LoaderCanvas", 900);
    loaderCanvas.transform().setParent(&adsRoot.transform(), false);
    GameObject& loaderObject = uiStretch(world, loaderCanvas, "Loader");
    Image& loader = loaderObject.addComponent<Image>();
    loader.color = {0, 0, 0, 0.6f};
    loader.setEnabled(false);
    loader.gameObject().addComponent<TouchBlocker>().setEnabled(false);  // up with the overlay
    GameObject& spinner = uiLabel(world, loader.gameObject(), "LoaderText",
                                  {ui::Center, ui::Center, {0, 0}, {600, 100}}, "Loading...", 56)
                              .gameObject();
    spinner.setActive(false);
    ads.Loader = &loader.gameObject();

    // The screen moves on within seconds; the remote switch is kept so a slow fetch still lands.
    GameObject& remoteSwitch = world.createObject("RemoteConfig_FB_Script");
    remoteSwitch.addComponent<RemoteConfig_FB_Script>();
    world.keepOnLoad(remoteSwitch);

    GameObject& canvas = uiCanvas(world, "ConsentCanvas");
    GameObject& background = uiStretch(world, canvas, "Background");
    background.addComponent<Image>().color = {0.08f, 0.1f, 0.14f, 1};
    UserConsentManager& consent = canvas.addComponent<UserConsentManager>();
    GameObject& terms = buildConsentQuestion(world, canvas, consent);
    GameObject& privacy = uiButton(world, uiSafeArea(world, canvas, "ConsentSafeArea"), "PrivacyButton",
                                   {ui::TopRight, ui::TopRight, {-40, 40}, {300, 120}}, "Privacy",
                                   {0.3f, 0.3f, 0.4f, 1})
                              .gameObject();
    privacy.setActive(false);
    consent.TermsPanel = &terms;
    consent.PrivacyButton = &privacy;
    consent.Background = &background;
}

}  // namespace rm
