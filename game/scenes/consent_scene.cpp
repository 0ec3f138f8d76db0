/*
 * Assembles the first screen from two kinds of objects: service roots that outlast the scene (the
 * ad facade with its loading overlay, and the remote switch) and a canvas for the screen itself.
 * On that canvas the splash background comes first, then the consent manager, the question bound
 * to it and the privacy button. The built objects are handed to the manager and the splash
 * progress as references, and those two take over from there.
 */
#include "game/scenes/consent_scene.h"

#include "engine/core/engine.h"
#include "engine/ui/touch_blocker.h"
#include "game/ads/ads_plugin.h"
#include "game/scenes/consent_question.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/remote_config_fb_script.h"
#include "game/startup/splash_progress.h"
#include "game/startup/user_consent_manager.h"

namespace rm {

void buildConsentScene(Engine& engine) {
    World& world = engine.world();

    // The facade lives on its own root, kept for the whole run once it wakes.
    GameObject& adsRoot = world.createObject("AdsPlugin");
    AdsPlugin& ads = adsRoot.addComponent<AdsPlugin>();
    GameObject& loaderCanvas = uiCanvas(world, "LoaderCanvas", 900);
    // Hung under the facade's root so that the overlay is kept along with it.
    loaderCanvas.transform().setParent(&adsRoot.transform(), false);
    GameObject& loaderObject = uiStretch(world, loaderCanvas, "Loader");
    Image& loader = loaderObject.addComponent<Image>();
    loader.color = {0, 0, 0, 0.6f};
    // The overlay is off in three separate places: this image, the touch blocker and the label
    // object. The Loader object itself stays active, so activating it alone would show nothing.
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
    // The splash: the first frame shows the title and a progress bar while start-up runs.
    GameObject& background = uiStretch(world, canvas, "Background");
    background.addComponent<Image>().color = {0.08f, 0.1f, 0.14f, 1};
    uiLabel(world, background, "SplashTitle", {ui::Top, ui::Top, {0, 60}, {1000, 160}}, "ROADMORPH", 130,
            {0.95f, 0.75f, 0.2f, 1});
    // Track and text share this parent, so the whole indicator can be hidden through one
    // reference.
    GameObject& indicator = uiStretch(world, background, "SplashProgress");
    Image& track = uiImage(world, indicator, "SplashTrack", {ui::Bottom, ui::Bottom, {0, -110}, {800, 28}},
                           {1, 1, 1, 0.15f}, UiShape::Rectangle);
    Image& bar = uiImage(world, track.gameObject(), "SplashBar", {ui::Left, ui::Left, {0, 0}, {800, 28}},
                         {0.95f, 0.75f, 0.2f, 1}, UiShape::Rectangle);
    bar.fillMethod = FillMethod::Horizontal;
    // Starts empty; the fill is a share of the 800 unit width, so 0.25 would show 200 units.
    bar.setFillAmount(0);
    uiLabel(world, indicator, "SplashText", {ui::Bottom, ui::Bottom, {0, -150}, {800, 60}}, "Starting up...", 40,
            glm::vec4(0.85f, 0.88f, 0.95f, 1));
    SplashProgress& progress = background.addComponent<SplashProgress>();
    progress.indicator = &indicator;
    progress.bar = &bar;
    UserConsentManager& consent = canvas.addComponent<UserConsentManager>();
    // The manager has to exist before this call, because the question's buttons are bound to it.
    GameObject& terms = buildConsentQuestion(world, canvas, consent);
    progress.question = &terms;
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
