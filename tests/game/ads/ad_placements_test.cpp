// Ad placements: opening and closing the panel that carries one asks for, shows and hides its
// ad; registered banners follow hide-all and show-all; promotion images take turns; and the
// Game_Play HUD asks for the right banners as play pauses and resumes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/platform/open_url.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_placements.h"
#include "game/ads/cross_promotion.h"
#include "tests/game/ads/ads_fixture.h"

namespace rm::test {
namespace {

// Each placement test builds a switched-off panel, attaches one ad component to it, fills in the
// component's fields and then opens and closes the panel. Opening or closing goes through the
// facade set up by the base fixture, and the result is read back from the scene as the house
// network's banner views, found by ad unit. The promotion tests look instead at the children of a
// parent object, or at the addresses passed to a recording URL opener. Banner registrations live
// in static members of AdsPlugin, which the base fixture resets after each test.
class AdPlacements : public AdsPluginTest {
protected:
    AdPlacements() { setKeyValue("RemoteConfigCheck", 1); }

    // An inactive panel in the facade's scene, as a designer leaves it.
    GameObject& panel(const std::string& name) {
        // The object is switched off before any component is added, so a test can set the
        // component's fields before the first toggle turns it on.
        GameObject& p = world().createObject(name);
        p.setActive(false);
        return p;
    }
    // Settling runs several rounds of waiting for the network and stepping a frame, so a banner
    // requested by the switch has been reported and handled before the test looks.
    void toggle(GameObject& p, bool on) {
        p.setActive(on);
        settle();
    }
    // Inactive objects are searched too, so a hidden banner is still found and null means that no
    // view of that name exists.
    GameObject* bannerView(const std::string& unit) {
        return world().findIncludingInactive("HouseBanner " + unit);
    }
    // False covers both a banner that has no view yet and one that exists but is hidden.
    bool bannerVisible(const std::string& unit) {
        GameObject* v = bannerView(unit);
        return v && v->activeInHierarchy();
    }
};

// The banner outlives the first panel, so the second case starts from a hidden banner.
TEST_F(AdPlacements, StandardBannerFollowsThePanelOrTheReverse) {
    // With true the banner is up while the panel is open; with false it is down while the panel is
    // open and comes up on closing. The order matters, since the first pass leaves the banner
    // hidden for the second.
    for (bool showBanner : {true, false}) {
        SCOPED_TRACE(showBanner);
        GameObject& p = panel(showBanner ? "Shows" : "Hides");
        p.addComponent<BannerEnableAndDisableScript>().ShowBanner = showBanner;
        const std::string& unit = MediationSettings::bannerAdUnitId;
        toggle(p, true);
        EXPECT_EQ(bannerVisible(unit), showBanner);
        toggle(p, false);
        EXPECT_EQ(bannerVisible(unit), !showBanner);
    }
}

TEST_F(AdPlacements, BigBannerIsCreatedOnceForItsEmptyUnitAcrossReopenings) {
    ASSERT_EQ(MediationSettings::bigBannerAdUnitId, "");
    GameObject& p = panel("BigBannerPanel");
    p.addComponent<BigBannerEnableAndDisableScript>().ShowBigBanner = true;
    // The second round reopens the same panel and must find the banner made in the first, which is
    // why the dictionary still holds one entry at the end.
    for (int round = 0; round < 2; ++round) {
        toggle(p, true);
        EXPECT_TRUE(bannerVisible(""));
        toggle(p, false);
        EXPECT_FALSE(bannerVisible(""));
    }
    EXPECT_EQ(AdsPlugin::_bannerPluginsDict.size(), 1u);
    EXPECT_EQ(AdsPlugin::_bannerPluginsDict.count(""), 1u);
}

TEST_F(AdPlacements, BannersWithAnIdSitWhereTheDesignSaysAndTheExtraBannersTakeTheirSizes) {
    // One row per component: attach receives the panel and the unit, and the last two rows ignore
    // the unit because the view is expected under the one in the settings. Go by the anchor
    // column, not the class names: Left with an ID expects bottom right, Left without one expects
    // bottom left.
    struct Case {
        const char* unit;
        std::function<void(GameObject&, const std::string&)> attach;
        glm::vec2 anchor;  // (0,0) top left, (1,1) bottom right
        ads::AdSize size;
    } cases[] = {
        {"unit/id-left",
         [](GameObject& o, const std::string& id) {
             auto& c = o.addComponent<extraBigBannerWithIDLeftEnableDisable>();
             c.ShowExtraBigBanner = true;
             c.ID = id;
         },
         {1, 1}, MediationSettings::ExtraBigBannerSizeSmall},
        {"unit/id-right",
         [](GameObject& o, const std::string& id) {
             auto& c = o.addComponent<extraBigBannerWithIDRightEnableDisable>();
             c.ShowExtraBigBanner = true;
             c.ID = id;
         },
         {0, 1}, MediationSettings::ExtraBigBannerSizeSmall},
        {MediationSettings::ExtraBigbannerLeftAdUnitId.c_str(),
         [](GameObject& o, const std::string&) {
             o.addComponent<ExtraBigBannerLeftEnableAndDisableScript>().ShowExtraBigBanner = true;
         },
         {0, 1}, MediationSettings::ExtraBigBannerSizeSmall},
        {MediationSettings::ExtraBigbannerRightAdUnitId.c_str(),
         [](GameObject& o, const std::string&) {
             o.addComponent<ExtraBigBannerRightEnableAndDisableScript>().ShowExtraBigBanner = true;
         },
         {1, 1}, MediationSettings::ExtraBigBannerSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        GameObject& p = panel(std::string("Panel ") + c.unit);
        c.attach(p, c.unit);
        toggle(p, true);
        GameObject* view = bannerView(c.unit);
        // The view is dereferenced from here on, so a missing one ends the test.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->activeInHierarchy());
        auto& rect = view->requireComponent<RectTransform>();
        EXPECT_EQ(rect.anchorMin, c.anchor);
        // The rectangle is twice the ad size in both directions: an ad 100 wide and 50 high would
        // need 200 by 100.
        EXPECT_EQ(rect.sizeDelta, glm::vec2(c.size.width * 2.0f, c.size.height * 2.0f));
        toggle(p, false);
        // The pointer taken while the panel was open is used again, so closing must hide the view
        // and not destroy it.
        EXPECT_FALSE(view->activeInHierarchy());
    }
}

TEST_F(AdPlacements, AnActivatorHidesRegisteredBannersUntilItGoes) {
    const std::string unit = buildSettings().gamePlayBannerAdUnitId;
    GameObject& play = panel("Play");
    auto& banner = play.addComponent<BannerGamePlayEnable>();
    banner.ID = unit;
    banner.EnableCheck = true;
    GameObject& overlay = panel("Overlay");
    overlay.addComponent<AdsActivatorDeActovatorScript>();

    // The play panel opens first, so its banner is already registered when the overlay hides them
    // all.
    toggle(play, true);
    ASSERT_TRUE(bannerVisible(unit));
    toggle(overlay, true);
    EXPECT_FALSE(bannerVisible(unit));
    toggle(overlay, false);
    EXPECT_TRUE(bannerVisible(unit));

    toggle(play, false);
    EXPECT_FALSE(bannerVisible(unit));
    EXPECT_EQ(AdsPlugin::ShowAllAds.size(), 0u) << "unregistered when its panel went";
    // A full open and close of the overlay ends in a show-all, which would bring the banner back
    // if it were still registered.
    toggle(overlay, true);
    toggle(overlay, false);
    EXPECT_FALSE(bannerVisible(unit)) << "show-all no longer reaches it";
}

TEST_F(AdPlacements, PromotionImagesTakeTurnsNineSecondsOnInRealTimeAndNeverStack) {
    GameObject& host = panel("Promo");
    GameObject& parent = world().createObject("PromoParent");
    auto& promo = host.addComponent<InGameAdsScript>();
    promo.ParentOfAds = &parent;
    promo.NewPosition = {5, 6, 0};
    for (const char* name : {"PromoA", "PromoB"})
        promo.Ads.push_back([name](World& w) -> GameObject& { return w.createObject(name); });
    // Joins the names of the visible children, each followed by a space, so two stacked images
    // would read "PromoA PromoB ". Children already marked for destruction are skipped, as they
    // can still hang under the parent.
    auto shown = [&] {
        std::string names;
        for (int i = 0; i < parent.transform().childCount(); ++i) {
            GameObject& c = parent.transform().child(i).gameObject();
            if (!c.destroying() && c.activeInHierarchy()) names += c.name() + " ";
        }
        return names;
    };

    engine().time().timeScale = 0;  // the pause panel that carries the rotation stops the game
    toggle(host, true);
    EXPECT_EQ(shown(), "PromoA ");
    EXPECT_EQ(parent.transform().child(0).localPosition(), glm::vec3(5, 6, 0));
    // At 9.1 s the first image is gone and the next is not yet due; one more second, 10.1 s in
    // all, brings up the second.
    seconds(9.1);
    EXPECT_EQ(shown(), "") << "gone after nine seconds";
    seconds(1.0);
    EXPECT_EQ(shown(), "PromoB ");
    // About 20.1 s after opening the third turn has begun, and with two entries that is PromoA
    // again.
    seconds(10);
    EXPECT_EQ(shown(), "PromoA ") << "the rotation wraps round";

    // Closing and re-opening at once (pausing twice quickly) starts afresh with one image.
    toggle(host, false);
    EXPECT_EQ(shown(), "");
    toggle(host, true);
    toggle(host, false);
    // A rotation left running from an earlier opening would add a second name here, or an image in
    // the gap checked after 9.5 s.
    toggle(host, true);
    EXPECT_EQ(shown(), "PromoA ");
    seconds(9.5);
    EXPECT_EQ(shown(), "");

    toggle(host, false);
    // Twenty seconds span two turns, so a rotation that outlived its panel would have shown
    // something by now.
    seconds(20);
    EXPECT_EQ(shown(), "");
}

TEST_F(AdPlacements, PromotedGameButtonsOpenTheirStorePages) {
    std::vector<std::string> opened;
    // The opener records the address and reports success, so no browser is started. It refers to a
    // local vector and must be removed before the test returns.
    setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameObject& o = world().createObject("Promos");
    auto& handler = o.addComponent<ingameHnadler>();
    auto& click = o.addComponent<AdsClickInGameScript>();
    click.ClickAds = "https://example.com/another-game";
    handler.shark();
    handler.robot();
    handler.jet();
    click.OpenGameOnClick();
    setUrlOpener(nullptr);
    const auto& games = buildSettings().promotedGames;
    EXPECT_EQ(opened, (std::vector<std::string>{games[0], games[1], games[2],
                                                "https://example.com/another-game"}));
}

TEST_F(AdPlacements, GamePlayShowsItsBannerAndPausingTradesItForTheTopBannerAndPromotions) {
    const std::string game = buildSettings().gamePlayBannerAdUnitId;
    const std::string top = MediationSettings::bannerAdUnitId;
    startLevel(1, 1);
    settle();
    EXPECT_TRUE(bannerVisible(game));
    EXPECT_FALSE(bannerVisible(top));
    tap("OnButtonPause");
    settle();
    EXPECT_FALSE(bannerVisible(game));
    EXPECT_TRUE(bannerVisible(top));

    std::vector<std::string> opened;
    setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    tap("jet");
    tap("OpenGameOnClick");
    setUrlOpener(nullptr);
    const auto& games = buildSettings().promotedGames;
    EXPECT_EQ(opened, (std::vector<std::string>{games[2], games[0]}));
    // The rotation shows three promotions a player tells apart: each its own name and colour.
    std::set<std::string> captions;
    std::set<std::vector<float>> colours;
    for (const char* name : {"OpenGameOnClick", "OpenGameOnClick2", "OpenGameOnClick3"}) {
        // Steps frame by frame until this promotion has its turn, with 1200 frames as the limit so
        // that one that never appears cannot hang the test.
        for (int n = 0; n < 1200 && !(world().find(name) && world().find(name)->activeInHierarchy()); ++n) frames(1);
        ASSERT_NE(world().find(name), nullptr) << name;
        captions.insert(label(std::string(name) + "Caption"));
        const glm::vec4 c = world().find(name)->requireComponent<Image>().color;
        // A vector can be ordered in a set, which glm::vec4 cannot by default. Alpha is left out,
        // so two images that differ only in opacity count as the same colour.
        colours.insert({c.r, c.g, c.b});
    }
    // Sets drop duplicates, so a size of three means that no two promotions share a caption.
    EXPECT_EQ(captions.size(), 3u);
    EXPECT_EQ(colours.size(), 3u);
    tap("OnButtonResumeLevel");
    settle();
    EXPECT_TRUE(bannerVisible(game));
    EXPECT_FALSE(bannerVisible(top));
}

}  // namespace
}  // namespace rm::test
