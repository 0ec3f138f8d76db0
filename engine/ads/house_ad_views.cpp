/*
 * Builds the widget trees of full-screen ads and banners, and works out a banner's geometry each
 * time it is placed or fitted. A full-screen ad is built in one go and returned as a
 * FullScreenView, through which the caller changes its moving parts; taps come back through the
 * callbacks handed to the builder. A banner starts with empty child rects, and layoutBanner finds
 * those children by name to give them rects and fonts, so builder and layout must agree on the
 * names. Placing a banner on screen and fitting it into a slot both end in that same layout.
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

// Fractions of the parent's rect with y growing downwards: {0, 0} is the top left, {0.5, 1} the
// middle of the bottom edge, and a positive y offset moves a child down.
const glm::vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 1};
const glm::vec4 kBadge{1.0f, 0.82f, 0.2f, 1};
const glm::vec4 kInk{0.06f, 0.07f, 0.1f, 1};
const glm::vec2 kCallToActionSize{420, 130};
constexpr float kCallToActionGap = 8;  // kept between the call to action and a button beneath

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
    // A fifth of the shorter side, so the 110 x 64 badge gets a radius of 12.8. It is worked out
    // once, here; resizing such a shape later leaves the radius as it was.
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
    label.wrap = true;
    return label;
}

Button& button(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size, const std::string& caption, glm::vec4 color,
               std::function<void()> onClick) {
    GameObject& o = fill(world, parent, name, anchor, position, size, color).gameObject();
    Button& b = o.addComponent<Button>();
    // The caption's font follows the height up to 48: a button 100 high gets 42, one 130 high
    // would get 54.6 and is capped.
    text(world, o, name + "Caption", kCenter, {0, 0}, size, caption, std::min(size.y * 0.42f, 48.0f), kInk);
    b.onClick.subscribe(std::move(onClick));
    return b;
}

glm::vec4 opaque(glm::vec3 c, float shade = 1) { return {c * shade, 1}; }

}  // namespace

glm::vec2 callToActionSpot(const std::vector<Rect>& buttonsBeneath) {
    // Free spots of the card (1400 x 900, centred): under the caption, at the card's right edge
    // beside a centred panel's buttons, lower in the right column and at the card's foot.
    static const glm::vec2 kSpots[] = {{380, 150}, {480, 110}, {380, 335}, {-330, 365}};
    // Half the control plus the gap, {218, 73}, so the test below also rejects a spot closer than
    // 8 pixels to a button. A button from {-200, 80} to {200, 200} meets the first spot, which
    // reaches left to 380 - 218 = 162, but not the second, which starts at 262, so {480, 110} is
    // returned.
    const glm::vec2 half = kCallToActionSize * 0.5f + glm::vec2(kCallToActionGap);
    for (glm::vec2 spot : kSpots) {
        bool clear = std::none_of(buttonsBeneath.begin(), buttonsBeneath.end(), [&](const Rect& r) {
            return spot.x + half.x > r.min.x && spot.x - half.x < r.max().x && spot.y + half.y > r.min.y &&
                   spot.y - half.y < r.max().y;
        });
        if (clear) return spot;
    }
    return kSpots[0];
}

FullScreenView buildFullScreenView(World& world, GameObject& canvas, const std::string& unit,
                                   const HouseCreative& creative, bool rewarded, FullScreenActions actions,
                                   const std::vector<Rect>& buttonsBeneath, const ArtPainter& painter) {
    FullScreenView view;
    GameObject& root = world.createObject("HouseFullScreen " + unit, &canvas);
    root.addComponent<RectTransform>().setStretch(0);
    // A quarter of the card's brightness but still alpha 1, so the backdrop hides the game instead
    // of tinting it.
    root.addComponent<Image>().color = opaque(creative.color, 0.25f);
    root.addComponent<TouchBlocker>();
    view.root = &root;

    GameObject& card = world.createObject("HouseAdCard", &root);
    card.addComponent<RectTransform>().setRect(kCenter, kCenter, {0, 0}, {1400, 900});  // fits 4:3
    Image& cardFace = card.addComponent<Image>();
    cardFace.color = opaque(creative.color);
    cardFace.shape = UiShape::RoundedRectangle;
    cardFace.cornerRadius = 48;

    fill(world, card, "HouseAdBadge", kTopLeft, {36, 32}, {110, 64}, kBadge, UiShape::RoundedRectangle);
    text(world, card, "HouseAdBadgeText", kTopLeft, {36, 32}, {110, 64}, "Ad", 42, kInk);
    GameObject& art = box(world, card, "HouseAdArt", kCenter, {-330, 20}, {700, 520});
    if (painter) painter(world, art, creative);
    text(world, card, "HouseAdCaption", kCenter, {380, -120}, {600, 300}, creative.caption, 60, kInk);
    const glm::vec2 spot = callToActionSpot(buttonsBeneath);
    if (!creative.url.empty()) {
        // The click handler outlives this call while `creative` is only borrowed, so the lambda
        // keeps its own copy of the address.
        std::string url = creative.url;
        Button& cta = button(world, card, "HouseAdCallToAction", kCenter, spot, kCallToActionSize,
                             creative.callToAction, kBadge, [url] { openUrl(url); });
        // Nothing in this builder turns it on again; whoever runs the ad has to do so through
        // view.callToAction.
        cta.interactable = false;
        view.callToAction = &cta;
    } else {
        text(world, card, "HouseAdCallToAction", kCenter, spot, kCallToActionSize, creative.callToAction, 54, kInk);
    }

    view.status = &text(world, root, "HouseAdStatus", kTopRight, {-200, 40}, {520, 110}, "", 40);
    Button& close = button(world, root, "HouseAdClose", kTopRight, {-40, 30}, {130, 130}, "X",
                           glm::vec4(0.95f, 0.95f, 0.95f, 1), std::move(actions.close));
    view.close = &close.gameObject();
    close.gameObject().setActive(false);

    // Without a reward there is no dialog: view.confirm stays empty, and confirmClose and
    // keepWatching are dropped along with `actions`.
    if (rewarded) {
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
        confirm.setActive(false);
        view.confirm = &confirm;
    }
    return view;
}

GameObject& buildBannerView(World& world, GameObject& canvas, const std::string& unit, AdSize size,
                            const HouseCreative& creative) {
    glm::vec2 extent{size.width * kUnitsToReference, size.height * kUnitsToReference};
    GameObject& o = world.createObject("HouseBanner " + unit, &canvas);
    o.addComponent<RectTransform>().setRect(kBottom, kBottom, {0, 0}, extent);
    o.addComponent<Image>().color = opaque(creative.color);
    // The zero rects and the font of 20 are placeholders that layoutBanner overwrites below; a
    // child added here needs a matching step there, or it stays without a size.
    fill(world, o, "HouseBannerBadge", kTopLeft, {0, 0}, {0, 0}, kBadge);
    text(world, o, "HouseBannerBadgeText", kTopLeft, {0, 0}, {0, 0}, "Ad", 20, kInk);
    text(world, o, "HouseBannerCaption", kTopLeft, {0, 0}, {0, 0}, creative.caption, 20, kInk);
    text(world, o, "HouseBannerText", kTopLeft, {0, 0}, {0, 0}, creative.callToAction, 20, kInk);
    layoutBanner(o, extent);
    return o;
}

namespace {

// Looks at direct children only and returns the first match, or null, so nesting a banner's parts
// deeper would hide them from the layout.
GameObject* childNamed(GameObject& parent, const char* name) {
    Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.child(i).gameObject().name() == name) return &t.child(i).gameObject();
    return nullptr;
}

void placeChild(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
    if (GameObject* o = childNamed(parent, name)) o->getComponent<RectTransform>()->setRect(kTopLeft, kTopLeft, position, size);
}

// The largest font, at most `most` reference pixels, at which a line of `chars` characters of
// capitals (about 0.72 em wide each) and `lines` lines fit `room`.
float fittingFont(glm::vec2 room, size_t chars, int lines, float most) {
    // Counting at least one character keeps an empty text from dividing by zero. For a room of 274
    // x 38, 8 characters and one line, the width allows 47.6 and the height 30.4, so the result is
    // 30.
    float byWidth = room.x / (0.72f * static_cast<float>(std::max<size_t>(chars, 1)));
    float byHeight = room.y / (1.25f * static_cast<float>(lines));
    return std::floor(std::min({most, byWidth, byHeight}));
}

// Counts bytes between line breaks, the break itself excluded: "RACE\nAND WIN" gives 7. A
// character that takes several bytes counts as several, which makes the fitted font smaller, not
// larger.
size_t longestLine(const std::string& s) {
    size_t longest = 0, run = 0;
    for (char c : s) {
        run = c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

bool layoutBanner(GameObject& view, glm::vec2 extent) {
    constexpr float kMargin = 6;
    const float badgeHeight = std::clamp(extent.y * 0.3f, 20.0f, 56.0f);
    const glm::vec2 badge{badgeHeight * 1.4f, badgeHeight};
    placeChild(view, "HouseBannerBadge", {kMargin, kMargin}, badge);
    placeChild(view, "HouseBannerBadgeText", {kMargin, kMargin}, badge);
    if (GameObject* b = childNamed(view, "HouseBannerBadgeText")) b->getComponent<TextLabel>()->fontSize = badgeHeight * 0.7f;
    // A strip puts its text beside the badge, a taller banner under it; a square big enough
    // for both shows the caption above the call to action.
    const bool strip = extent.x >= 3 * extent.y;
    // For a strip of 640 x 100 the badge is 42 x 30, the text starts at {54, 6} and the room left
    // is 580 x 88. At 600 x 500 the badge is 78.4 x 56, the text starts at {6, 68} and the room is
    // 588 x 426.
    const glm::vec2 origin = strip ? glm::vec2(badge.x + 2 * kMargin, kMargin) : glm::vec2(kMargin, badge.y + 2 * kMargin);
    const glm::vec2 room = extent - origin - glm::vec2(kMargin);
    GameObject* caption = childNamed(view, "HouseBannerCaption");
    GameObject* action = childNamed(view, "HouseBannerText");
    if (!caption || !action) return false;
    TextLabel& captionText = caption->requireComponent<TextLabel>();
    TextLabel& actionText = action->requireComponent<TextLabel>();
    const bool roomy = !strip && extent.y >= 200;
    // Set on each layout, in both directions, because the same view may shrink into a slot and
    // later return to full size.
    caption->setActive(roomy);
    const glm::vec2 actionRoom = roomy ? glm::vec2(room.x, room.y * 0.35f) : room;
    if (roomy) {
        glm::vec2 captionRoom{room.x, room.y - actionRoom.y};
        placeChild(view, "HouseBannerCaption", origin, captionRoom);
        // The caption wraps, so a long line need not fit the width in one piece: it is measured as
        // at most 14 characters, with height kept for three lines. A 30-character caption is thus
        // sized as if it had 14.
        captionText.fontSize = fittingFont(captionRoom, std::min<size_t>(longestLine(captionText.text()), 14), 3, 44);
    }
    // The call to action takes the bottom 35% of a roomy banner; otherwise actionRoom equals room,
    // the shift is zero and it fills the whole space.
    placeChild(view, "HouseBannerText", origin + glm::vec2(0, room.y - actionRoom.y), actionRoom);
    actionText.fontSize = fittingFont(actionRoom, longestLine(actionText.text()), 1, 44);
    // A tiny extent can make the room negative, and the font with it, so the room is tested as
    // well as the font. At 160 x 25 the room is 114 x 13, the font at most 10, and the result is
    // false.
    return room.x > 0 && room.y > 0 && actionText.fontSize >= kMinBannerFont;
}

void placeBanner(GameObject& view, AdPosition position, AdSize size, float offset) {
    glm::vec2 anchor{0.5f, 1};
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
    // Uses the full, unscaled extent, which undoes any shrinking by fitBannerInSlot; the parent is
    // not changed here. With an offset of 100 a bottom banner sits at y -100, while a top or
    // centred one moves down to y 100.
    const glm::vec2 extent{size.width * kUnitsToReference, size.height * kUnitsToReference};
    view.getComponent<RectTransform>()->setRect(anchor, anchor, inward * offset, extent);
    layoutBanner(view, extent);
}

bool fitBannerInSlot(GameObject& view, GameObject& slot, AdSize size) {
    if (view.transform().parent() != &slot.transform()) view.transform().setParent(&slot.transform(), false);
    glm::vec2 extent{size.width * kUnitsToReference, size.height * kUnitsToReference};
    // A slot without a RectTransform sets no limit, so the banner keeps its full size.
    glm::vec2 room = extent;
    if (const RectTransform* rt = slot.getComponent<RectTransform>()) room = rt->sizeDelta;
    // Never above 1, so a banner is not enlarged. The smaller ratio wins: 640 x 100 in a slot of
    // 320 x 100 gives 0.5, hence 320 x 50. The floor of 1 guards against dividing by a zero size.
    float scale = std::min({1.0f, room.x / std::max(extent.x, 1.0f), room.y / std::max(extent.y, 1.0f)});
    view.getComponent<RectTransform>()->setRect(kCenter, kCenter, {0, 0}, extent * scale);
    // The rect is scaled rather than the finished layout, so fonts are chosen anew for the smaller
    // extent and the readability answer refers to what is shown.
    return layoutBanner(view, extent * scale);
}

}  // namespace rm::ads
