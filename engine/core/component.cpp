/*
 * Turns object and component state into lifecycle hooks. Activation and setEnabled both end in
 * refreshLive, which compares the wanted state with live_ and runs onEnable or onDisable only on a
 * difference. Sequences and delayed calls are started in the engine's scheduler with this
 * component as owner.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace rm {

// object_ is still null here: attach sets it later, so a constructor must not call engine(),
// world() or transform().
Component::Component() : handle_(ObjectTable::current().acquire()) {}

Component::~Component() {
    if (Engine* engine = Engine::running()) engine->objects().release(handle_);
}

Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::className() const {
    if (className_.empty()) {
        const char* mangled = typeid(*this).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : mangled;
        // Log lines name the class alone, without its namespace.
        size_t colon = full.rfind("::");
        // For rm::Door the last colon pair is at 2, so substr(4) leaves Door.
        className_ = colon == std::string::npos ? full : full.substr(colon + 2);
    }
    return className_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    if (awaitingBuild_) return;
    // A lambda, because awake and the hooks below can deactivate the object, so each use must look
    // again.
    auto objectActive = [&] { return object_->activeInHierarchy() && !object_->destroying() && !destroying_; };
    if (objectActive() && !awoken_) {
        // Set before the call, so a nested refreshLive cannot run awake twice; an awake that
        // throws is not retried.
        awoken_ = true;
        dispatch(className(), "awake", [&] { awake(); });
    }
    bool should = enabled_ && objectActive();
    if (should == live_) return;
    // Stored before the hook runs, so a hook that calls setEnabled compares against the new state.
    live_ = should;
    if (live_) {
        dispatch(className(), "onEnable", [&] { onEnable(); });
        if (!started_) world().queueStart(*this);
    } else {
        dispatch(className(), "onDisable", [&] { onDisable(); });
        // Deactivating the object ends its sequences; disabling the component alone does not.
        if (!objectActive()) engine().scheduler().stopAll(*this);
    }
}

uint64_t Component::startSequence(Sequence sequence, const char* name) {
    if (!object_->activeInHierarchy() || object_->destroying()) {
        logWarning(className() + ": sequence " + name + " not started, " + object_->name() +
                   " is inactive");
        return 0;
    }
    return engine().scheduler().start(*this, std::move(sequence), name);
}

void Component::stopSequence(uint64_t id) { engine().scheduler().stop(id); }
void Component::stopAllSequences() { engine().scheduler().stopAll(*this); }

void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
    // Rate 0 stands for a call that does not repeat.
    engine().scheduler().invoke(*this, name, delay, 0, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, double delay, double rate,
                                std::function<void()> fn) {
    engine().scheduler().invoke(*this, name, delay, rate, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { engine().scheduler().cancelInvoke(*this, name); }

bool Component::isInvoking(const std::string& name) const {
    return engine().scheduler().isInvoking(*this, name);
}

}  // namespace rm
