/*
 * Flattens the live canvas trees into a list of visits in draw order, each with its pixel rect,
 * scale and inherited opacity, then reads that list for touch routing, pad focus, layout queries
 * and drawing. Since later entries are drawn on top, plain index comparisons decide what covers
 * what. Finger ownership and the list of reached widgets carry over from one afterInput to the
 * next, which is how a finger keeps its widget and a hidden widget gets its reset. afterInput and
 * build share one scratch list and refill it on entry, so layout changes made between them show in
 * the same frame's drawing.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modal_panel.h"
#include "engine/ui/touch_blocker.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_touch_target.h"

namespace rm {

namespace {
// The search starts at the parent, so the object's own Canvas does not count. liveRoots uses this
// to drop nested canvases, which the outer tree's walk reaches anyway; as roots they would be
// visited twice.
bool hasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

Rect fullScreen(const Screen& screen) {
    return Rect{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
}

bool alive(Handle h) { return ObjectTable::isAlive(h); }

float groupAlpha(const GameObject& object, float inherited) {
    const UiGroupAlpha* group = object.getComponent<UiGroupAlpha>();
    return group && group->enabled() ? inherited * std::clamp(group->alpha, 0.0f, 1.0f) : inherited;
}

// Four bars around the rect, for the pad's focus.
void appendOutline(const Rect& rect, float scale, std::vector<UiDrawCommand>& out) {
    // Bars scale with the window but stay at least 2 pixels thick: scale 1 gives 8, scale 0.2
    // would give 1.6 and is raised to 2.
    const float t = std::max(2.0f, 8.0f * scale);
    const glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    // Grown outward by the thickness so the bars frame the widget without covering it: with t = 8,
    // a 200 x 50 rect at (100, 100) becomes 216 x 66 at (92, 92). The bars overlap at the corners,
    // which does not show because the colour is opaque.
    const Rect r{rect.min - glm::vec2(t), rect.size + glm::vec2(2 * t)};
    const Rect bars[] = {{r.min, {r.size.x, t}},
                         {{r.min.x, r.max().y - t}, {r.size.x, t}},
                         {r.min, {t, r.size.y}},
                         {{r.max().x - t, r.min.y}, {t, r.size.y}}};
    for (const Rect& bar : bars) {
        UiDrawCommand cmd;
        cmd.topLeft = bar.min;
        cmd.size = bar.size;
        cmd.color = color;
        out.push_back(cmd);
    }
}
}  // namespace

UiSystem::~UiSystem() {
    if (engine_) engine_->removeSystem(this);
}

UiSystem& UiSystem::install(Engine& engine) {
    if (UiSystem* existing = engine.findService<UiSystem>()) return *existing;
    UiSystem& ui = engine.provide<UiSystem>(std::make_unique<UiSystem>());
    ui.engine_ = &engine;
    engine.addSystem(&ui);
    for (Canvas* canvas : engine.world().findObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) ui.registerCanvas(*canvas);
    return ui;
}

UiSystem& UiSystem::of(Engine& engine) { return engine.service<UiSystem>(); }

// Adding a canvas twice has no effect, so one that install already picked up can register itself
// again without being walked twice.
void UiSystem::registerCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::unregisterCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::liveRoots() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !c->gameObject().destroying() && !hasCanvasAbove(c->gameObject()))
            roots.push_back(c);
    // Later means on top. Canvases given as (sortOrder, serial) (1, 5), (0, 9), (1, 2) come out as
    // (0, 9), (1, 2), (1, 5).
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->serial() < b->serial();
    });
    return roots;
}

// A root gets the whole window as its rect, even if it has a RectTransform; layout starts with its
// children.
void UiSystem::walk(Engine& engine, std::vector<Visit>& out) {
    out.clear();
    const Screen& screen = engine.screen();
    for (Canvas* canvas : liveRoots()) {
        float scale = canvas->scaleFor(screen);
        GameObject& root = canvas->gameObject();
        Rect rect = fullScreen(screen);
        float alpha = groupAlpha(root, 1.0f);
        out.push_back({&root, rect, scale, alpha});
        for (Transform* child : root.transform().children())
            walkObject(child->gameObject(), rect, scale, alpha, screen, out);
    }
}

// Adds the object before its children, so a parent is drawn beneath them. The early return drops
// the whole subtree, and an object without a RectTransform hands its parent's rect on unchanged.
void UiSystem::walkObject(GameObject& object, const Rect& parent, float scale, float alpha, const Screen& screen,
                          std::vector<Visit>& out) {
    if (!object.activeInHierarchy() || object.destroying()) return;
    const RectTransform* rt = object.getComponent<RectTransform>();
    Rect rect = rt ? rt->layoutIn(parent, scale, screen) : parent;
    alpha = groupAlpha(object, alpha);
    out.push_back({&object, rect, scale, alpha});
    for (Transform* child : object.transform().children())
        walkObject(child->gameObject(), rect, scale, alpha, screen, out);
}

namespace {
// Index in draw order of the top-most modal panel that is up, or -1.
template <class Item, class ObjectOf>
long topModal(const std::vector<Item>& items, ObjectOf objectOf) {
    // The test happens before the decrement, so three items are read as 2, 1, 0 and an empty list
    // ends at once instead of wrapping the unsigned index.
    for (size_t i = items.size(); i-- > 0;)
        if (const auto* modal = objectOf(items[i]).template getComponent<ModalPanel>();
            modal && modal->isActiveAndEnabled())
            return static_cast<long>(i);
    return -1;
}
}  // namespace

std::vector<UiSystem::Placed> UiSystem::placements(Engine& engine) {
    engine_ = &engine;
    // A local list rather than scratch_, so a call made from a graphic while build is looping over
    // scratch_ does not disturb that loop.
    std::vector<Visit> visits;
    walk(engine, visits);
    long modal = topModal(visits, [](const Visit& v) -> GameObject& { return *v.object; });
    // The back of a view that fills the window (TouchBlocker) also keeps every touch from what
    // lies beneath it.
    const Rect window = fullScreen(engine.screen());
    // Only blockers drawn after the modal can raise the index. With 8 visits and a modal at 4 this
    // reads 7, 6, 5; with no modal, -1 + 1 makes the bound 0 and the whole list is read.
    for (size_t i = visits.size(); i-- > static_cast<size_t>(modal + 1);)
        if (const auto* back = visits[i].object->getComponent<TouchBlocker>();
            back && back->isActiveAndEnabled() && visits[i].rect.contains(window.min) &&
            visits[i].rect.contains(window.max())) {
            modal = static_cast<long>(i);
            break;
        }
    std::vector<Placed> out;
    // The comparison is strict, so the covering object itself is not marked as below, and -1 marks
    // nothing.
    for (size_t i = 0; i < visits.size(); ++i)
        out.push_back({visits[i].object, visits[i].rect, static_cast<long>(i) < modal});
    return out;
}

void UiSystem::afterInput(Engine& engine) {
    engine_ = &engine;
    walk(engine, scratch_);

    struct Target {
        UiTouchTarget* target;
        Rect rect;
        float scale;
    };
    // Only the objects that hold a touch target (the world keeps them by type) are searched.
    engine.world().findObjectsOfType(touchables_);
    touchHolders_.clear();
    for (UiTouchTarget* t : touchables_) touchHolders_.insert(&t->gameObject());
    std::vector<Target> targets;
    // Targets are collected from the walk, not from touchables_, because the routing below depends
    // on draw order.
    for (const Visit& v : scratch_) {
        if (!touchHolders_.count(v.object)) continue;
        for (const auto& c : v.object->components())
            if (auto* t = dynamic_cast<UiTouchTarget*>(c.get()); t && t->isActiveAndEnabled())
                targets.push_back({t, v.rect, v.scale});
    }

    // A modal panel that is up takes every landing finger that no widget above it takes, and the
    // back key.
    const long modal = topModal(targets, [](const Target& t) -> GameObject& { return t.target->gameObject(); });
    if (modal >= 0) engine.input().consumeKeyEdges(Key::Escape);

    // Held by reference so that the captured marks set below reach the input's own touches.
    std::vector<Touch>& touches = engine.input().touches();
    // Fingers that vanished without lifting (input reset) release their owners.
    for (auto it = owners_.begin(); it != owners_.end();) {
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.id == it->first; });
        it = present ? std::next(it) : owners_.erase(it);
    }
    // A landing finger goes to the top-most target under it that accepts it, and to no other.
    for (const Touch& touch : touches) {
        // Only the landing frame is routed: a finger that lands on nothing and then slides onto a
        // button stays without an owner.
        if (touch.phase != TouchPhase::Began || owners_.count(touch.id)) continue;
        for (long i = static_cast<long>(targets.size()) - 1; i >= 0; --i) {
            const Target& t = targets[static_cast<size_t>(i)];
            // At the modal's index both the rect and acceptsTouch are skipped, so the search stops
            // there. With 5 targets and the modal at 2, a finger is offered to 4 and 3, then taken
            // by 2; 1 and 0 are not asked.
            if (i != modal && (!t.rect.contains(touch.position) || !t.target->acceptsTouch())) continue;
            // Whether the finger captures is fixed here, at landing, so it holds even after the
            // widget is gone.
            owners_[touch.id] = Owner{t.target->handle(), t.target, t.target->capturesTouch()};
            break;
        }
    }
    for (Touch& touch : touches)
        if (auto it = owners_.find(touch.id); it != owners_.end() && it->second.captures)
            touch.captured = true;

    // Widgets that dropped out of reach forget their state first, so that a widget shown in the
    // same frame (robot and vehicle controls swapping) writes last. Their fingers stay captured
    // but drive nothing until they lift.
    std::vector<Handle> reached;
    std::vector<UiTouchTarget*> reachedPtrs;
    for (const Target& t : targets) {
        reached.push_back(t.target->handle());
        reachedPtrs.push_back(t.target);
    }
    for (size_t i = 0; i < reachedLastFrame_.size(); ++i) {
        Handle h = reachedLastFrame_[i];
        // The handle must be checked before the raw pointer from last frame is used, since the
        // widget may have been destroyed. A destroyed widget gets no reset.
        if (!alive(h) || std::find(reached.begin(), reached.end(), h) != reached.end()) continue;
        UiTouchTarget* gone = reachedPtrs_[i];
        // The entry stays with a null pointer instead of being erased: touchOf then finds no
        // finger for the widget, while the captured mark is still applied.
        for (auto& entry : owners_)
            if (entry.second.target == h) entry.second.ptr = nullptr;
        dispatch(gone->className(), "touchReset", [&] { gone->touchReset(); });
    }
    reachedLastFrame_ = std::move(reached);
    reachedPtrs_ = std::move(reachedPtrs);

    for (const Target& t : targets) {
        // An earlier widget's handler may have hidden or removed this one; it resets next frame.
        if (!t.target->isActiveAndEnabled()) continue;
        const Touch* mine = touchOf(*t.target);
        dispatch(t.target->className(), "touchFrame",
                 [&] { t.target->touchFrame(engine, mine, t.rect, t.scale); });
    }

    // Runs after the touchFrame calls so that the owner sees the Ended phase first. Erasing the
    // entry lets a later finger with the same id be routed afresh.
    for (const Touch& touch : touches)
        if (touch.phase == TouchPhase::Ended) owners_.erase(touch.id);
}

std::vector<UiSystem::TargetRect> UiSystem::touchTargets(Engine& engine) {
    std::vector<Visit> visits;
    walk(engine, visits);
    // A modal panel that is up keeps the focus among its own widgets and those above it.
    const long modal = topModal(visits, [](const Visit& v) -> GameObject& { return *v.object; });
    std::vector<TargetRect> out;
    int layer = -1;
    for (size_t i = 0; i < visits.size(); ++i) {
        const Visit& v = visits[i];
        if (v.object->getComponent<Canvas>() && !v.object->transform().parent()) ++layer;
        // Skipped only after the layer was counted, so layer numbers are the same with or without
        // a modal. The modal's own object is kept.
        if (static_cast<long>(i) < modal) continue;
        for (const auto& c : v.object->components())
            if (auto* t = dynamic_cast<UiTouchTarget*>(c.get()); t && t->isActiveAndEnabled())
                out.push_back({t, v.rect, std::max(layer, 0)});
    }
    return out;
}

// Both pointer and handle must match, so a new widget at a destroyed one's address does not
// inherit its finger. The result points into the input's touch list and is good only while that
// list is unchanged.
const Touch* UiSystem::touchOf(const UiTouchTarget& target) const {
    if (!engine_) return nullptr;
    for (const auto& [id, owner] : owners_) {
        if (owner.ptr != &target || !(owner.target == target.handle())) continue;
        for (const Touch& t : engine_->input().touches())
            if (t.id == id) return &t;
    }
    return nullptr;
}

void UiSystem::build(Engine& engine) {
    engine_ = &engine;
    drawList_.commands.clear();
    walk(engine, scratch_);
    for (const Visit& v : scratch_) {
        const RectTransform* rt = v.object->getComponent<RectTransform>();
        for (const auto& c : v.object->components()) {
            auto* graphic = dynamic_cast<UiGraphic*>(c.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            UiDrawContext context{*this, v.rect, v.scale, rt ? rt->rotationDeg : 0.0f,
                                  rt ? rt->pivot : glm::vec2(0.5f), drawList_.commands};
            // Remembers where this graphic's commands begin, so the fade touches only what it
            // appended: from 10, three new quads are 10 to 12, and a colour alpha of 0.8 under a
            // group at 0.5 becomes 0.4.
            size_t first = drawList_.commands.size();
            dispatch(graphic->className(), "appendDrawCommands",
                     [&] { graphic->appendDrawCommands(context); });
            if (v.alpha < 1.0f)
                for (size_t i = first; i < drawList_.commands.size(); ++i) drawList_.commands[i].color.a *= v.alpha;
        }
    }
    // Appended last, after the group fades, so it lies on top at full opacity. The scale comes
    // from the window height alone: 2160 pixels give 2, hence bars of 16.
    if (highlight_) appendOutline(*highlight_, engine.screen().height / 1080.0f, drawList_.commands);
}

Rect UiSystem::screenRect(GameObject& object) const {
    return RectTransform::rectOf(object, object.engine().screen());
}

// The climb goes on to the root and each canvas found replaces the one before, so the outermost
// decides. An object under no canvas is not visible.
bool UiSystem::visible(GameObject& object) const {
    if (!object.activeInHierarchy() || object.destroying()) return false;
    const Canvas* canvas = nullptr;
    // The outermost canvas is the one drawn.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) canvas = c;
    return canvas && canvas->isActiveAndEnabled();
}

float UiSystem::scaleOf(GameObject& object) const {
    return RectTransform::scaleOf(object, object.engine().screen());
}

}  // namespace rm
