/*
 * Builds the UI objects of house ads from plain rectangles, circles and text, so the ads need no
 * image assets. The network calls the build functions once per view and keeps references to the
 * parts it changes later; clicks return to it through the FullScreenActions callbacks. The two
 * placement functions are called again each frame for visible banners and set the whole rectangle,
 * so a banner can move between a slot and its screen position. Nothing here tracks time or decides
 * when an ad may close.
 */
#include "engine/ads/house_ad_views.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/platform/open_url.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_blocker.h"

namespace rm::ads {

namespace {

// Anchors are fractions of the parent, with y running downwards: 0 is the top edge and 1 the
// bottom. Offsets follow the same direction, so a negative y moves up.
const glm::vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 1};
const glm::vec4 kBadge{1.0f, 0.82f, 0.2f, 1};
const glm::vec4 kInk{0.06f, 0.07f, 0.1f, 1};

GameObject& box(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size) {
    GameObject& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>().setRect(anchor, anchor, position, size);
    return o;
}

Image& fill(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor,
            glm::vec2 position, glm::vec2 size, glm::vec4 color, UiShape shape = UiShape::Rectangle) {
    Image& image = box(world, parent, name, anchor, position, size).addComponent<Image>();
    image.color = color;
    image.shape = shape;
    // A fifth of the shorter side, so small and large boxes look equally rounded: a 620 by 150 box
    // gets a radius of 30.
    if (shape == UiShape::RoundedRectangle) image.cornerRadius = std::min(size.x, size.y) * 0.2f;
    return image;
}

TextLabel& text(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, const std::string& s, float fontSize,
                glm::vec4 color = glm::vec4(1)) {
    TextLabel& label = box(world, parent, name, anchor, position, size).addComponent<TextLabel>();
    label.setText(s);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAlign::Center;
    label.verticalAlignment = TextVerticalAlign::Middle;
    // Long captions wrap within the box's width instead of running on as one line.
    label.wrap = true;
    return label;
}

Button& button(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size, const std::string& caption, glm::vec4 color,
               std::function<void()> onClick) {
    GameObject& o = fill(world, parent, name, anchor, position, size, color).gameObject();
    Button& b = o.addComponent<Button>();
    // The caption is a child of the button's face and has its size, so it goes wherever the button
    // goes. Its font follows the height up to 48: a 130 high button would give 54.6 and gets 48.
    text(world, o, name + "Caption", kCenter, {0, 0}, size, caption, std::min(size.y * 0.42f, 48.0f), kInk);
    b.onClick.subscribe(std::move(onClick));
    return b;
}

// Shade scales only the colour and leaves alpha at 1, so darkened parts stay solid. The default
// orange at 0.25 becomes (0.2375, 0.1375, 0.025).
glm::vec4 opaque(glm::vec3 c, float shade = 1) { return {c * shade, 1}; }

// One of our cars in profile, from plain shapes: body, cabin, windows and two wheels.
void drawCar(World& world, GameObject& art, glm::vec3 color) {
    // Darker than the creative's colour because the card behind is filled with that same colour at
    // full strength; at shade 1 the body would vanish into it. Parts are created from back to
    // front, windows after the cabin and hubs after the wheels.
    fill(world, art, "CarBody", kCenter, {0, 40}, {620, 150}, opaque(color, 0.55f), UiShape::RoundedRectangle);
    fill(world, art, "CarCabin", kCenter, {-30, -70}, {340, 120}, opaque(color, 0.45f), UiShape::RoundedRectangle);
    fill(world, art, "CarWindow", kCenter, {-30, -70}, {280, 80}, {0.7f, 0.85f, 0.95f, 1},
         UiShape::RoundedRectangle);
    for (float x : {-190.0f, 190.0f}) {
        // Centred at 120 and 150 high, a wheel spans y 45 to 195, while the body ends at 115, so
        // it overlaps the body and reaches below it.
        fill(world, art, "CarWheel", kCenter, {x, 120}, {150, 150}, kInk, UiShape::Circle);
        fill(world, art, "CarHub", kCenter, {x, 120}, {60, 60}, {0.75f, 0.75f, 0.8f, 1}, UiShape::Circle);
    }
}

// One of our levels: sky, hills, the road running into the distance and a robot's silhouette.
void drawLevel(World& world, GameObject& art, glm::vec3 color) {
    fill(world, art, "LevelSky", kCenter, {0, -60}, {680, 260}, {0.45f, 0.65f, 0.9f, 1});
    fill(world, art, "LevelSun", kCenter, {220, -130}, {90, 90}, kBadge, UiShape::Circle);
    fill(world, art, "LevelHill", kCenter, {-170, 40}, {420, 200}, opaque(color, 0.45f), UiShape::Circle);
    // Spans y 50 to 230 while the sky ends at 70, so the two overlap by 20 and leave no gap at the
    // horizon.
    fill(world, art, "LevelGround", kCenter, {0, 140}, {680, 180}, {0.25f, 0.5f, 0.25f, 1});
    fill(world, art, "LevelRoad", kCenter, {0, 150}, {140, 160}, {0.2f, 0.2f, 0.22f, 1});
    fill(world, art, "LevelRoadLine", kCenter, {0, 150}, {14, 120}, glm::vec4(1));
    fill(world, art, "LevelRobot", kCenter, {160, 60}, {60, 140}, kInk, UiShape::RoundedRectangle);
}

}  // namespace

// Takes the actions by value and moves each into its button. An interstitial uses only `close`:
// confirmClose and keepWatching have no button there, and view.confirm stays empty, which the
// caller must check.
FullScreenView buildFullScreenView(World& world, GameObject& canvas, const std::string& unit,
                                   const HouseCreative& creative, bool rewarded,
                                   FullScreenActions actions) {
    FullScreenView view;
    GameObject& root = world.createObject("HouseFullScreen " + unit, &canvas);
    root.addComponent<RectTransform>().setStretch(0);
    root.addComponent<Image>().color = opaque(creative.color, 0.25f);
    // Covers the whole canvas with the stretched root, so touches outside the card do not reach
    // the game.
    root.addComponent<TouchBlocker>();
    view.root = &root;

    GameObject& card = world.createObject("HouseAdCard", &root);
    card.addComponent<RectTransform>().setRect(kCenter, kCenter, {0, 0}, {1500, 900});
    Image& cardFace = card.addComponent<Image>();
    cardFace.color = opaque(creative.color);
    cardFace.shape = UiShape::RoundedRectangle;
    cardFace.cornerRadius = 48;

    fill(world, card, "HouseAdBadge", kTopLeft, {36, 32}, {110, 64}, kBadge, UiShape::RoundedRectangle);
    text(world, card, "HouseAdBadgeText", kTopLeft, {36, 32}, {110, 64}, "Ad", 42, kInk);
    // The 700 by 520 box is the room both drawings are laid out for, with coordinates measured
    // from its centre; a new drawing should stay within 350 across and 260 up or down.
    GameObject& art = box(world, card, "HouseAdArt", kCenter, {-330, 20}, {700, 520});
    if (creative.art == HouseCreative::Art::Car)
        drawCar(world, art, creative.color);
    else
        drawLevel(world, art, creative.color);
    text(world, card, "HouseAdCaption", kCenter, {380, -120}, {640, 300}, creative.caption, 60, kInk);
    if (!creative.url.empty()) {
        // Copied so the click handler holds its own string and does not depend on the caller's
        // creative still existing.
        std::string url = creative.url;
        button(world, card, "HouseAdCallToAction", kCenter, {380, 150}, {520, 130}, creative.callToAction,
               kBadge, [url] { openUrl(url); });
    } else {
        // Without an address the same words appear as plain text in the same place, so there is no
        // button that does nothing.
        text(world, card, "HouseAdCallToAction", kCenter, {380, 150}, {520, 130}, creative.callToAction, 54, kInk);
    }

    // Left empty here; the network writes the countdown or reward text into it each frame.
    view.status = &text(world, root, "HouseAdStatus", kTopRight, {-200, 40}, {520, 110}, "", 40);
    Button& close = button(world, root, "HouseAdClose", kTopRight, {-40, 30}, {130, 130}, "X",
                           glm::vec4(0.95f, 0.95f, 0.95f, 1), std::move(actions.close));
    view.close = &close.gameObject();
    // Hidden until the network's first frame update decides whether this kind of ad may show it
    // yet.
    close.gameObject().setActive(false);

    if (rewarded) {
        // Created after the status and close control and stretched over them. Its own blocker
        // keeps touches from the controls below while the question is open.
        GameObject& confirm = world.createObject("HouseAdConfirm", &root);
        confirm.addComponent<RectTransform>().setStretch(0);
        confirm.addComponent<Image>().color = {0, 0, 0, 0.7f};
        confirm.addComponent<TouchBlocker>();
        fill(world, confirm, "HouseAdConfirmCard", kCenter, {0, 0}, {1000, 460}, {0.12f, 0.14f, 0.2f, 1},
             UiShape::RoundedRectangle);
        text(world, confirm, "HouseAdConfirmText", kCenter, {0, -110}, {900, 140},
             "Close and lose the reward?", 56);
        button(world, confirm, "HouseAdConfirmClose", kCenter, {-230, 110}, {400, 130}, "CLOSE VIDEO",
               glm::vec4(0.85f, 0.35f, 0.3f, 1), std::move(actions.confirmClose));
        button(world, confirm, "HouseAdKeepWatching", kCenter, {230, 110}, {400, 130}, "KEEP WATCHING",
               glm::vec4(0.35f, 0.8f, 0.4f, 1), std::move(actions.keepWatching));
        // Built in advance and only switched on and off, so asking again needs no new objects.
        confirm.setActive(false);
        view.confirm = &confirm;
    }
    return view;
}

GameObject& buildBannerView(World& world, GameObject& canvas, const std::string& unit, AdSize size,
                            const HouseCreative& creative) {
    // Ad units are converted to the canvas's reference units once; the sizes below are in the
    // latter.
    glm::vec2 extent{size.width * kUnitsToReference, size.height * kUnitsToReference};
    GameObject& o = world.createObject("HouseBanner " + unit, &canvas);
    o.addComponent<RectTransform>().setRect(kBottom, kBottom, {0, 0}, extent);
    o.addComponent<Image>().color = opaque(creative.color);
    // The badge takes 60 percent of the height up to 60: a strip 50 high gets 30 by 42 wide, and
    // one 100 high gets 60 by 84.
    float badge = std::min(extent.y * 0.6f, 60.0f);
    fill(world, o, "HouseBannerBadge", kTopLeft, {6, 6}, {badge * 1.4f, badge}, kBadge);
    text(world, o, "HouseBannerBadgeText", kTopLeft, {6, 6}, {badge * 1.4f, badge}, "Ad", badge * 0.7f, kInk);
    // What remains beside the badge after three gaps of 6: left of the badge, between badge and
    // text, and right of the text. A 640 by 100 strip leaves 640 - 84 - 18 = 538.
    float inner = extent.x - badge * 1.4f - 18;
    // A strip has room for the call to action; a square banner for the caption too.
    bool roomy = extent.y >= 200;
    // A banner too narrow for readable words shows only its colour and the badge.
    if (inner > 40)
        text(world, o, "HouseBannerText", {1, 0.5f}, {-6, 0}, {inner, extent.y - 8},
             roomy ? creative.caption + "\n" + creative.callToAction : creative.callToAction,
             roomy ? 40.0f : std::min(extent.y * 0.45f, 40.0f), kInk);
    return o;
}

// Restores the full size as well as the position, which undoes any scaling from an earlier slot.
// `offset` is the room already taken by banners at the same position, in reference units.
void placeBanner(GameObject& view, AdPosition position, AdSize size, float offset) {
    glm::vec2 anchor{0.5f, 1};
    // Direction in which stacked banners move off their edge: down from the top, up from the
    // bottom. Centred banners stack downwards from the middle.
    glm::vec2 inward{0, -1};
    switch (position) {
        case AdPosition::Top: anchor = kTop; inward = {0, 1}; break;
        case AdPosition::Bottom: anchor = kBottom; inward = {0, -1}; break;
        case AdPosition::TopLeft: anchor = kTopLeft; inward = {0, 1}; break;
        case AdPosition::TopRight: anchor = kTopRight; inward = {0, 1}; break;
        case AdPosition::BottomLeft: anchor = {0, 1}; inward = {0, -1}; break;
        case AdPosition::BottomRight: anchor = {1, 1}; inward = {0, -1}; break;
        case AdPosition::Center: anchor = kCenter; inward = {0, 1}; break;
    }
    view.getComponent<RectTransform>()->setRect(
        anchor, anchor, inward * offset,
        {size.width * kUnitsToReference, size.height * kUnitsToReference});
}

void fitBannerInSlot(GameObject& view, GameObject& slot, AdSize size) {
    if (view.transform().parent() != &slot.transform()) view.transform().setParent(&slot.transform(), false);
    glm::vec2 extent{size.width * kUnitsToReference, size.height * kUnitsToReference};
    // Starts from the banner's own size, so a slot without a RectTransform gives a scale of 1.
    glm::vec2 room = extent;
    if (const RectTransform* rt = slot.getComponent<RectTransform>()) room = rt->sizeDelta;
    // The tighter side decides and the proportions are kept: 640 by 100 in a 320 by 80 slot gives
    // min(1, 0.5, 0.8) = 0.5, hence 320 by 50. The 1 keeps small banners from being enlarged, and
    // the inner maxima prevent division by zero for an empty size.
    float scale = std::min({1.0f, room.x / std::max(extent.x, 1.0f), room.y / std::max(extent.y, 1.0f)});
    view.getComponent<RectTransform>()->setRect(kCenter, kCenter, {0, 0}, extent * scale);
}

}  // namespace rm::ads
