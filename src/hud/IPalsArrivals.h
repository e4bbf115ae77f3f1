#pragma once

namespace QFN {

/// The animal pals, as their button asks whether a pal waits to be seen. The pals implement it, and the app registers
/// it.
class IPalsArrivals {
public:
    virtual ~IPalsArrivals() = default;

    /// Whether a pal has arrived that the player has not seen.
    [[nodiscard]] virtual bool ReadyForManualCheck() const = 0;
};

}  // namespace QFN
