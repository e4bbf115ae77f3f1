#pragma once

#include "engine/runtime/Signal.h"

namespace QFN {

/// The player's switch of the game's notifications, which the settings keep. In the global context.
class INotificationsSwitch {
public:
    virtual ~INotificationsSwitch() = default;

    [[nodiscard]] virtual bool NotificationsON() const = 0;

    /// The switch was turned.
    Signal<> NotificationsSettingsChanged;
};

}  // namespace QFN
