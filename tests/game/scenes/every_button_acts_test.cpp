// Every button a player can reach in every scene state does something a player notices: a scene
// change, a panel or widget shown or hidden, a setting, a sound other than the click, an opened
// address, the time scale, the app quitting or something moving in the world. Each button is
// tapped on a fresh copy of its state and compared with the same frames run without the tap.
// Drag widgets (sticks, strips, aim pads) act on drags and are left to their own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/platform/open_url.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/tap.h"
#include "engine/ui/ui_layout.h"
#include "game/ads/build_settings.h"
#include "game/level/game_statics.h"
#include "game/player/press_button.h"
#include "tests/game/scenes/scene_tour.h"

namespace rm::test {
namespace {

constexpr int kFramesAfter = 30;

class EveryButtonActs : public SceneTour {
protected:
    EveryButtonActs() {
        setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        BuildSettings links;
        links.developerPage = "https://example.org/dev";
        links.privacyPolicy = "https://example.org/privacy";
        links.gameStorePage = "https://example.org/store";
        links.feedbackPage = "https://example.org/feedback";
        links.promotedGames = {"https://example.org/a", "https://example.org/b", "https://example.org/c"};
        applyBuildSettings(links);
    }
    ~EveryButtonActs() override {
        setUrlOpener(nullptr);
        applyBuildSettings(BuildSettings{});
    }

    // What a player could notice: facts that compare exactly, the sounds played, and where the
    // active objects stand, which compares within a centimetre. Sounds and places count only
    // where two untouched runs agree on them (eagles call and fly at random in a level).
    struct Observed {
        std::string facts;
        std::string sounds;
        std::vector<float> places;
        bool samePlaces(const Observed& o) const {
            if (places.size() != o.places.size()) return false;
            for (size_t i = 0; i < places.size(); ++i)
                if (std::abs(places[i] - o.places[i]) > 0.01f) return false;
            return true;
        }
    };
    Observed observe() {
        Observed seen;
        std::ostringstream out;
        out << "scene " << engine().scenes().activeName() << " quit " << engine().quitRequested() << " time "
            << engine().time().timeScale << "\n";
        for (const auto& [k, v] : store().all()) out << "key " << k << "=" << v << "\n";
        for (const std::string& clip : audio().playedClips())
            if (clip != "click") seen.sounds += clip + "\n";
        for (const std::string& url : opened) out << "url " << url << "\n";
        for (const auto& object : world().objects()) {
            if (!object->activeInHierarchy()) continue;
            out << object->name();
            if (const auto* mesh = object->getComponent<MeshRenderer>()) {
                const glm::vec4 c = mesh->material.baseColor;
                out << " colour " << std::lround(c.r * 100) << " " << std::lround(c.g * 100) << " "
                    << std::lround(c.b * 100);
            }
            out << "\n";
            const glm::vec3 p = object->transform().position();
            const glm::quat r = object->transform().rotation();
            seen.places.insert(seen.places.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
        }
        seen.facts = out.str();
        return seen;
    }

    void freshState(const ScreenCase& c) {
        // As on a fresh start: objects kept across loads go too (the ad facade), and so does the
        // quit an earlier button asked for.
        engine().cancelQuit();
        world().clearAll();
        resetGameStatics();
        opened.clear();
        audio().clearRecords();
        bringUp(c);
    }

    std::vector<std::string> opened;
};

bool isTapButton(const LayoutItem& item) {
    return item.button && !item.belowModal &&
           (item.object->getComponent<Button>() || item.object->getComponent<PressButton>());
}

// Known gaps, each with its reason, by button name or, for one screen state only, as
// "state: button"; anything else that does nothing fails.
const std::set<std::string> kExempt = {
    // Ask the ad facade for a video (the showroom) or an interstitial (the pause panel's WATCH
    // AD); the consent screen starts the facade and the tour does not. The ad tests cover both.
    "UserOptToWatchAd",
    "ads",
    // The first view anchor of the follow camera is the target it already follows (the rig's
    // content puts the follow target at child 0 of its parent), so the first press keeps the view.
    "SwitchCamera",
    // Put something back where it started (the robot's tilt, the showroom's view, the sandbox's
    // box): they show only once it has moved, as the level's and the showroom's tests do first.
    "OnBtnReset",
    "ResetViewCameraToDefaults",
    "OnButtonReset",
    // Already where they lead: the tab on show, and volumes and opacity that start at their top.
    "main menu settings: OnTabSound",
    "main menu settings: OnEffectsUp",
    "main menu settings, controls: OnTabControls",
    "main menu settings, controls: OnOpacityUp",
};

TEST_F(EveryButtonActs, InEveryScreenState) {
    for (const ScreenCase& c : kScreens) {
        // With the notice already up, BUY only shows it again: the locked-car state covers BUY.
        if (std::string(c.name) == "showroom, not enough XP") continue;
        SCOPED_TRACE(c.name);
        freshState(c);
        std::vector<std::string> buttons;
        for (const LayoutItem& item : layoutItems(engine()))
            if (isTapButton(item)) buttons.push_back(item.name);
        ASSERT_FALSE(buttons.empty());

        frames(2 + kFramesAfter);
        const Observed untouched = observe();
        freshState(c);
        frames(2 + kFramesAfter);
        // Two untouched runs must agree on the facts, or the comparison means nothing.
        const Observed again = observe();
        ASSERT_EQ(again.facts, untouched.facts);
        const bool soundsRepeat = again.sounds == untouched.sounds;
        const bool placesRepeat = again.samePlaces(untouched) && again.facts == untouched.facts;

        for (const std::string& name : buttons) {
            if (kExempt.count(name) || kExempt.count(std::string(c.name) + ": " + name)) continue;
            SCOPED_TRACE(name);
            freshState(c);
            ASSERT_TRUE(tapObject(engine(), name));
            frames(kFramesAfter);
            const Observed tapped = observe();
            const bool changed = tapped.facts != untouched.facts ||
                                 (soundsRepeat && tapped.sounds != untouched.sounds) ||
                                 (placesRepeat && !tapped.samePlaces(untouched));
            EXPECT_TRUE(changed) << "the button does nothing a player could notice";
        }
    }
}

}  // namespace
}  // namespace rm::test
