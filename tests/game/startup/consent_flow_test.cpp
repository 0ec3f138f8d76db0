// The start-up flow: the consent question, the stored answer, the facade's initialisation with it
// and the move to the next scene; and the remote switch fed from the shipped defaults.
#include <gtest/gtest.h>

#include "engine/ui/image.h"

#include <chrono>

#include "engine/ads/house_ad_network.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/remote/remote_config_client.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

class ConsentFlow : public GameFixture {
protected:
    ConsentFlow() {
        ads::HouseAdConfig config;
        config.loadLatencySeconds = 0;
        net_ = &ads::HouseAdNetwork::install(engine(), config);
        remote::ClientOptions options;
        options.url = "file://" + assetPath("config/remote_defaults.json");
        remote::RemoteConfigClient::install(engine(), options);
    }
    ads::HouseAdNetwork* net_;
};

TEST_F(ConsentFlow, FirstStartAsksAndEachAnswerStoresInitialisesAndMovesOn) {
    struct Case {
        const char* button;
        int consent;
        double delay;
    } cases[] = {{"OnClickYes", 1, 1.5}, {"OnClickNo", 0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        setKeyValue("TermsShown", 0);
        engine().loadSceneNow(0);
        frames(2);
        ASSERT_TRUE(active("TermsPanel"));
        EXPECT_FALSE(active("SplashProgress")) << "nothing loads while the question waits";
        tap(c.button);
        EXPECT_EQ(key("TermsShown"), 1);
        EXPECT_EQ(key("userConsent"), c.consent);
        EXPECT_FALSE(active("TermsPanel"));
        seconds(c.delay - 0.1);
        EXPECT_EQ(engine().scenes().activeIndex(), 0);
        EXPECT_EQ(net_->applicationId(), MediationSettings::applicationId);
        seconds(0.2);
        EXPECT_EQ(engine().scenes().activeIndex(), 1);
        EXPECT_EQ(MediationSettings::userConsent, c.consent == 1);
        EXPECT_NE(AdsPlugin::Instance(), nullptr) << "the facade survives the scene change";
    }
}

TEST_F(ConsentFlow, StoredAnswerSkipsTheQuestion) {
    setKeyValue("TermsShown", 1);
    setKeyValue("userConsent", 1);
    engine().loadSceneNow(0);
    frames(1);
    // From the first frame, the splash shows the title and a bar that fills with start-up.
    EXPECT_TRUE(active("SplashTitle"));
    EXPECT_EQ(label("SplashTitle"), "ROADMORPH");
    ASSERT_TRUE(active("SplashBar"));
    const float early = object("SplashBar").requireComponent<Image>().fillAmount();
    frames(1);
    EXPECT_FALSE(active("TermsPanel"));
    seconds(1.5);
    EXPECT_GT(object("SplashBar").requireComponent<Image>().fillAmount(), early + 0.3f);
    seconds(1.4);
    EXPECT_EQ(engine().scenes().activeIndex(), 0);
    seconds(0.2);
    EXPECT_EQ(engine().scenes().activeIndex(), 1);
    EXPECT_TRUE(MediationSettings::userConsent);
}

TEST_F(ConsentFlow, RemoteSwitchFollowsShowAdsAndroidAfterAFetch) {
    setKeyValue("TermsShown", 0);
    EXPECT_EQ(key("RemoteConfigCheck"), 0);
    engine().loadSceneNow(0);
    // The file fetch runs on the client's worker; frames go on until its answer is handed over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (key("RemoteConfigCheck") == 0 && std::chrono::steady_clock::now() < deadline) frames(1);
    EXPECT_EQ(key("RemoteConfigCheck"), 1);
}

}  // namespace
}  // namespace rm::test
