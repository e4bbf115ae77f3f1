#pragma once

#include "engine/runtime/Signal.h"

namespace QFN {

class IPalette;

/// What the top bar and the wallet's view need of the HUD that holds them: whether it is held back, the look that it
/// takes, and when it shows or hides. The HUD implements it, and the app registers it.
class IHudState {
public:
    virtual ~IHudState() = default;

    /// Held back by the lock "hud" while the lessons are on.
    [[nodiscard]] virtual bool IsLocked() const = 0;
    /// The palette of the current event, else the default one.
    [[nodiscard]] virtual const IPalette* GetCurrentPalette() const = 0;

    Signal<bool> HudShown;
};

}  // namespace QFN
