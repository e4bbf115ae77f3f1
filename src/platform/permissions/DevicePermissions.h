// The device's run-time permissions, as the game asks for them and the player answers.
#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// What the player taps in the system's permission dialog. `DenyForGood` is a refusal with "don't ask again".
QFN_ENUM(PermissionChoice, int, Allow, Deny, DenyForGood);

/// This desktop's permissions. An answer is remembered in the stored settings under "Permissions/" and the
/// permission's name, as the system remembers it. A request that has no answer yet shows the system's dialog: the
/// game loses the focus for a frame, and gets it back with the player's choice, which `choice` stands for.
class DevicePermissions {
public:
    static constexpr auto CameraPermission = "android.permission.CAMERA";

    [[nodiscard]] static bool Has(const std::string& permission);
    /// The player refused once and may still be told why the game asks.
    [[nodiscard]] static bool ShouldShowRationale(const std::string& permission);
    /// Answers on a later frame. A permission granted or refused for good answers at once, without a dialog.
    static void Request(Owner owner, const std::string& permission, std::function<void(bool granted)> done);
    /// False while the system's dialog covers the game.
    [[nodiscard]] static bool AppHasFocus() { return !_asking; }
    /// Forgets every answer, as clearing the app's data does.
    static void Reset(const std::string& permission);

    static inline PermissionChoice choice = PermissionChoice::Allow;

private:
    static inline bool _asking = false;
};

}  // namespace QFN
