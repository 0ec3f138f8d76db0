#pragma once
// The ten level files, each read and checked once per run and shared by every scene that needs
// them (the level scene's builder, its enemy placement, level selection). A bad file is reported
// once, with file and field, and only that level is unavailable; the others play.
#include <array>
#include <optional>
#include <string>

#include "game/level/level_layout.h"

namespace rm {

class LevelCatalog {
public:
    static constexpr int kLevels = 10;
    /// The catalog of the current assets directory; loads (and logs bad files) on first use, and
    /// again only when $ROADMORPH_ASSETS points elsewhere.
    static const LevelCatalog& shipped();
    /// Reads and checks levels 1..10 from the assets directory; bad files are kept as their errors.
    LevelCatalog();
    /// The checked layout of level 1..10, or null when its file is bad or the level does not exist.
    const LevelLayout* layout(int level) const;
    /// True when level 1..10 can be played.
    bool available(int level) const { return layout(level) != nullptr; }
    /// Why level 1..10 cannot be played ("" when it can).
    std::string error(int level) const;

private:
    std::array<std::optional<LevelLayout>, kLevels> layouts_;
    std::array<std::string, kLevels> errors_;
};

}  // namespace rm
