/*
 * Carries scene objects and their components from creation through waking, first start and frame
 * hooks to removal, and answers searches by name and tag. A new component wakes at once, or when
 * the outermost build ends, and the update passes skip it until runStarts has set started_.
 * Removal has two stages: removeNow and removeComponentNow run the last hooks and set removed_,
 * then compact frees the memory, so raw pointers held during a pass stay valid until then. The
 * start and removal queues keep handles beside pointers and test the handle first, because a
 * target may have been freed since it was queued.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"

namespace rm {

namespace {
// Seconds of tolerance when a removal's due time is compared with the game clock, so rounding
// cannot cost an extra frame: an entry due at 13.5 already runs at 13.4999995.
constexpr double kClockSlack = 1e-6;

// Hook calls on the hot path: the class name is only worked out when something throws.
template <class F>
inline void guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportFault(c->className(), hook, e.what());
    } catch (...) {
        reportFault(c->className(), hook, "unknown exception");
    }
}

// Children come before their parent and the root comes last, so removal hooks run from the leaves
// upwards.
void collectPostOrder(GameObject& root, std::vector<GameObject*>& out) {
    for (Transform* child : root.transform().children()) collectPostOrder(child->gameObject(), out);
    out.push_back(&root);
}
}  // namespace

// Still runs onDisable and onDestroy hooks, so the engine's object table and scheduler must
// outlive the world.
World::~World() { clearAll(); }

GameObject& World::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // Serials rise with creation, which lets indexTagged restore creation order for objects tagged
    // later.
    object.serial_ = nextSerial_++;
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

GameObject& World::instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    beginBuild();
    GameObject* root = nullptr;
    try {
        root = &t(*this);
        if (parent) root->transform().setParent(&parent->transform(), false);
        // World pose, set after parenting so that the parent's transform is taken into account,
        // and before endBuild so that waking components see the final pose.
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    } catch (...) {
        // Keeps the build depth balanced when the template throws; otherwise later components
        // would wait for ever to wake. What was built before the throw stays in the world.
        endBuild();
        throw;
    }
    endBuild();
    return *root;
}

void World::registerComponent(Component& c) {
    components_.push_back(&c);
    // Only registries that exist need the new member; one made later scans components_ on its
    // first query.
    for (auto& r : registries_)
        if (r && r->matches(&c)) r->members.push_back(&c);
    if (building()) {
        c.awaitingBuild_ = true;
        pendingAwake_.push_back(&c);
    } else {
        c.refreshLive();
    }
}

void World::endBuild() {
    // Only the outermost endBuild wakes anything: with depth 2 the first call leaves 1 and
    // returns. A call without a matching beginBuild does nothing.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Everything the build made exists now: wake it in creation order.
    std::vector<Component*> woken;
    // Swapped out first, so hooks that create more components fill a fresh list instead of the one
    // being walked.
    woken.swap(pendingAwake_);
    for (Component* c : woken) c->awaitingBuild_ = false;
    for (Component* c : woken)
        if (engine_.objects().alive(c->handle())) c->refreshLive();
}

void World::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(c.handle());
    pendingStartPtr_.push_back(&c);
}

void World::runStarts() {
    std::vector<Handle> handles;
    std::vector<Component*> ptrs;
    handles.swap(pendingStart_);
    ptrs.swap(pendingStartPtr_);
    for (size_t i = 0; i < ptrs.size(); ++i) {
        // Tests the stored handle before touching the pointer, whose component may already be
        // freed.
        if (!engine_.objects().alive(handles[i])) continue;
        Component* c = ptrs[i];
        // Cleared before the live test, so a component skipped here as disabled can be queued
        // again.
        c->startQueued_ = false;
        // A component disabled before its first run starts when it is next enabled.
        if (!c->live_ || c->started_) continue;
        // Set before the call, so a start that throws is not tried again.
        c->started_ = true;
        guarded(c, "start", [&] { c->start(); });
    }
}

void World::runFixedUpdates() {
    // The count is fixed up front: components created by a hook are appended and wait for the next
    // pass. Indexing also survives the vector reallocating as it grows.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_ && !(c->idleHooks_ & Component::kIdleFixedUpdate))
            guarded(c, "fixedUpdate", [&] { c->fixedUpdate(); });
    }
}

void World::runUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Read afresh for each component, so one disabled by an earlier hook in this pass is
        // skipped.
        if (c->live_ && c->started_ && !(c->idleHooks_ & Component::kIdleUpdate))
            guarded(c, "update", [&] { c->update(); });
    }
}

void World::runLateUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_ && !(c->idleHooks_ & Component::kIdleLateUpdate))
            guarded(c, "lateUpdate", [&] { c->lateUpdate(); });
    }
}

// An immediate request marks the whole subtree at once, which hides it from searches and makes
// repeated requests no-ops. A delayed one leaves the object in normal use, so it may be queued
// twice; the earlier entry removes it and the later one then fails its handle test.
void World::destroy(GameObject& object, double delay) {
    if (object.destroying_) return;
    if (delay <= 0) {
        std::vector<GameObject*> subtree;
        collectPostOrder(object, subtree);
        for (GameObject* o : subtree) o->destroying_ = true;
    }
    removals_.push_back({object.handle(), {}, nullptr, engine_.time().time + std::max(0.0, delay)});
    objectsByHandle_[object.handle().slot] = &object;
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    removals_.push_back({component.gameObject().handle(), component.handle(), &component, 0});
}

void World::keepOnLoad(GameObject& object) {
    // Only the root's flag is read by clearScene, so marking a child keeps its whole tree.
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().keepOnLoad_ = true;
}

void World::indexTagged(GameObject& object) {
    object.tagIndexed_ = true;
    // An object may be tagged long after its creation, so it is placed by serial: with 2, 5 and 9
    // present, 6 goes before 9.
    auto later = std::upper_bound(tagged_.begin(), tagged_.end(), object.serial_,
                                  [](uint64_t serial, const GameObject* o) { return serial < o->serial_; });
    tagged_.insert(later, &object);
}

// Visits matches in creation order until `visit` returns false. The tag is compared even for
// tagged_, since an object stays there after its tag changes.
template <class Visit>
void World::forEachWithTag(const std::string& tag, Visit visit) const {
    auto matches = [&](const GameObject& o) { return !o.destroying_ && o.activeInHierarchy_ && o.tag_ == tag; };
    if (tag == kUntagged) {
        for (auto& o : objects_)
            if (matches(*o) && !visit(*o)) return;
        return;
    }
    for (GameObject* o : tagged_)
        if (matches(*o) && !visit(*o)) return;
}

GameObject* World::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachWithTag(tag, [&](GameObject& o) {
        found = &o;
        return false;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachWithTag(tag, [&](GameObject& o) {
        out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* World::find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* World::findIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->name_ == name) return o.get();
    return nullptr;
}

void World::removeComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        guarded(&c, "onDisable", [&] { c.onDisable(); });
    }
    guarded(&c, "onDestroy", [&] { c.onDestroy(); });
    // Done after the hooks, so sequences or delayed calls they started are dropped as well.
    engine_.scheduler().forget(c);
    engine_.objects().release(c.handle_);
    c.removed_ = true;
    dirty_ = true;
}

void World::removeNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectPostOrder(root, subtree);
    // The whole subtree is marked before any hook runs, so hooks cannot find a doomed sibling or
    // parent through a search.
    for (GameObject* o : subtree) o->destroying_ = true;
    for (GameObject* o : subtree) {
        // Last added goes first. A component removed earlier is still in the list until compact,
        // hence the removed_ test.
        for (size_t i = o->components_.size(); i-- > 0;) {
            Component& c = *o->components_[i];
            if (!c.removed_) removeComponentNow(c);
        }
    }
    root.transform().detachFromParent();
    // Object handles are released only after every component's hooks, which can therefore still
    // resolve them.
    for (GameObject* o : subtree) {
        engine_.objects().release(o->handle_);
        o->removed_ = true;
    }
    dirty_ = true;
}

// The order matters: components_, the registries and tagged_ hold plain pointers whose removed_
// flag is read here, so they are pruned before the owning lists free those components and objects.
void World::compact() {
    if (!dirty_) return;
    dirty_ = false;
    auto removed = [](Component* c) { return c->removed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), removed), components_.end());
    for (auto& r : registries_)
        if (r) r->members.erase(std::remove_if(r->members.begin(), r->members.end(), removed), r->members.end());
    for (auto& o : objects_) {
        if (o->removed_) continue;
        auto& list = o->components_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const std::unique_ptr<Component>& c) { return c->removed_; }),
                   list.end());
    }
    tagged_.erase(std::remove_if(tagged_.begin(), tagged_.end(), [](const GameObject* o) { return o->removed_; }),
                  tagged_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->removed_; }),
                   objects_.end());
}

void World::flushRemovals() {
    if (removals_.empty()) return;
    const double now = engine_.time().time;
    std::vector<PendingRemoval> due;
    std::vector<PendingRemoval> later;
    for (auto& r : removals_) (r.dueAt <= now + kClockSlack ? due : later).push_back(r);
    // Swapped before any hook runs, so removals requested by hooks land in removals_ for a later
    // flush and do not disturb this loop.
    removals_.swap(later);
    for (auto& r : due) {
        if (r.componentPtr) {
            // The component may have gone already with its object in an earlier entry.
            if (engine_.objects().alive(r.component)) removeComponentNow(*r.componentPtr);
            continue;
        }
        if (!engine_.objects().alive(r.object)) continue;
        auto it = objectsByHandle_.find(r.object.slot);
        if (it != objectsByHandle_.end()) {
            GameObject* o = it->second;
            objectsByHandle_.erase(it);
            if (o->handle() == r.object) removeNow(*o);
        }
    }
    compact();
}

void World::clearScene() {
    // Roots are gathered first because removal hooks may create objects and grow objects_.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->removed_ && !o->transform().parent() && !o->keepOnLoad_) roots.push_back(o.get());
    for (GameObject* r : roots) removeNow(*r);
    compact();
}

void World::clearAll() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->removed_ && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) removeNow(*r);
    compact();
    removals_.clear();
    objectsByHandle_.clear();
}

}  // namespace rm
