#pragma once
// Scenes registered by name with a build index. A load request is applied at the end of the frame;
// the rest of the requesting handler still runs, and the last request of a frame wins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rm {

class Engine;

/// Builds one scene's objects into the engine's world (the editor's saved content).
using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
public:
    /// Adds a scene at the next build index; returns that index.
    int registerScene(const std::string& name, SceneBuilder builder);
    /// Index of the named scene, or -1.
    int indexOf(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameAt(int index) const;

    /// Requests the named scene for the end of this frame. Unknown names are refused with an
    /// error line and change nothing.
    void loadScene(const std::string& name);
    /// Requests the scene at a build index for the end of this frame.
    void loadScene(int buildIndex);
    /// Requests the current scene again.
    void reloadActive();

    /// The scene built last, "" before any.
    const std::string& activeName() const { return active_ < 0 ? empty_ : scenes_[active_].name; }
    int activeIndex() const { return active_; }
    bool hasPendingLoad() const { return pending_.has_value(); }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<Entry> scenes_;
    std::optional<int> pending_;
    int active_ = -1;
    std::string empty_;
};

}  // namespace rm
