/*
 * Keeps scenes in the order they were registered, so a build index is a position in scenes_. Load
 * requests, by name or index, are checked at once but only leave an index in pending_; no scene is
 * built here.
 */
#include "engine/core/scene_manager.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace rm {

int SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    // A second scene of the same name could not be loaded by name, as indexOf stops at the first
    // match.
    if (indexOf(name) >= 0) throw std::invalid_argument("scene registered twice: " + name);
    scenes_.push_back({name, std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::indexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::nameAt(int index) const {
    if (index < 0 || index >= sceneCount()) throw std::out_of_range("no scene at build index " + std::to_string(index));
    return scenes_[index].name;
}

void SceneManager::loadScene(const std::string& name) {
    int index = indexOf(name);
    if (index < 0) {
        logError("Scene '" + name + "' is not in the build and cannot be loaded");
        return;
    }
    pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        logError("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::reloadActive() {
    // Before the first scene is built active_ is -1 and the request is dropped.
    if (active_ >= 0) pending_ = active_;
}

}  // namespace rm
