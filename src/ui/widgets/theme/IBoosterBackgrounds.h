// The booster buttons' backgrounds, as a palette recolours them.
#pragma once

#include <string>

namespace QFN {

class Image;

/// Implemented by the level screen's booster bar.
class IBoosterBackgrounds {
public:
    virtual ~IBoosterBackgrounds() = default;

    [[nodiscard]] virtual bool HasButton(const std::string& uid) const = 0;
    /// These two throw for a uid without a button.
    [[nodiscard]] virtual Image* GetBoosterBgByID(const std::string& uid) const = 0;
    [[nodiscard]] virtual Image* GetBoosterBgHighlightByID(const std::string& uid) const = 0;
};

}  // namespace QFN
