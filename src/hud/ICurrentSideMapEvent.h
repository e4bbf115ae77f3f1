#pragma once

namespace QFN {

class GameEventBase;
class IPalette;

/// The live event whose side map or mayor's screen may be shown, whose look the HUD wears there. The events implement
/// it, and the app registers it.
class ICurrentSideMapEvent {
public:
    virtual ~ICurrentSideMapEvent() = default;

    /// The event of the side map or the mayor's screen, or null.
    [[nodiscard]] virtual GameEventBase* GetCurrentSideMapEvent() const = 0;
    /// The palette that the settings of that event give, or null.
    [[nodiscard]] virtual const IPalette* CurrentSideMapEventPalette() const = 0;
};

}  // namespace QFN
