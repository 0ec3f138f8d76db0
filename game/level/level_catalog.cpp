/*
 * The constructor tries every level and keeps, per number, either a layout or an error text, so
 * one bad file leaves the rest usable.
 */
#include "game/level/level_catalog.h"

#include <memory>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace rm {

LevelCatalog::LevelCatalog() {
    for (int n = 1; n <= kLevels; ++n) {
        try {
            layouts_[n - 1] = loadLevelLayout(n);
        } catch (const LevelFileError& e) {
            errors_[n - 1] = e.what();
            logError("level " + std::to_string(n) + " is unavailable: " + e.what());
        }
    }
}

const LevelCatalog& LevelCatalog::shipped() {
    // Main thread only, like every scene builder that asks.
    static std::unique_ptr<LevelCatalog> catalog;
    static std::string loadedFrom;
    std::string dir = assetPath("levels");
    // A changed directory replaces the catalog and destroys the old one, so references and layout
    // pointers taken from it must not be kept across such a change.
    if (!catalog || dir != loadedFrom) {
        catalog = std::make_unique<LevelCatalog>();
        loadedFrom = dir;
    }
    return *catalog;
}

const LevelLayout* LevelCatalog::layout(int level) const {
    // The bounds come first because level - 1 is an index: 0 and 11 return null before the array
    // is touched.
    if (level < 1 || level > kLevels || !layouts_[level - 1]) return nullptr;
    return &*layouts_[level - 1];
}

std::string LevelCatalog::error(int level) const {
    if (level < 1 || level > kLevels) return "level " + std::to_string(level) + " does not exist";
    return errors_[level - 1];
}

}  // namespace rm
