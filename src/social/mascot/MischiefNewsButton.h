#pragma once

#include "ui/hud/HudDrivenComponents.h"

namespace QFN {

class Button;
class IEventDispatcher;
class IModalsBuilder;
class IUIWalletManager;
class StealingManager;

/// The HUD's button of the mascot's news: on the city map and the mayor's screen while steals by other players wait to
/// be seen. A tap opens the news and shows the coins that the thieves took.
class MischiefNewsButton : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<MischiefNewsButton>& type);

    void Init(IContext& context) override;
    void OpenNews();

protected:
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override {}
    void OnHide() override {}

private:
    void OnPendingSteals() { TryToShow(); }

    Ref<Button> _button;
    Service<StealingManager> _stealingManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;
};

}  // namespace QFN
