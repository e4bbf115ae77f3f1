#pragma once

#include "hud/HudMenu.h"

namespace QFN {

class IModalsBuilder;
class IUIWalletManager;
class StealingManager;

/// The HUD menu's row of the mascot's news of the coins that other players stole, while stealing is open.
class VaduMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<VaduMenuItem>& type);

    void Init(IContext& context) override;
    [[nodiscard]] bool IsLocked() override;
    [[nodiscard]] std::string GetLocalizedLockReason() override;
    void OnClickAction() override;

private:
    Service<IModalsBuilder> _modalsBuilder;
    /// Absent where the game has no stealing, which keeps the row locked.
    Service<StealingManager> _stealingManager;
    Service<IUIWalletManager> _uiWalletManager;
};

}  // namespace QFN
