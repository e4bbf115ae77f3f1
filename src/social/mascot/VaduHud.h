#pragma once

#include "hud/HudDrivenComponents.h"

namespace QFN {

class BaseNotifierWidget;
class Button;
class IEventDispatcher;
class IModalsBuilder;
class IUIWalletManager;
class NotifierAggregator;
class StealingManager;
struct PendingStealsIncreased;

/// The HUD's button of the mascot's news: on the city map and the mayor's screen while steals by other players wait to
/// be seen. A tap opens the news and shows the coins that the thieves took.
class VaduHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<VaduHud>& type);

    void Init(IContext& context) override;
    void OpenNews();

protected:
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override {}
    void OnHide() override {}
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnPendingSteals(const PendingStealsIncreased& event);

    Ref<Button> _button;
    Ref<BaseNotifierWidget> _vaduNotifierWidget;
    Service<StealingManager> _stealingManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IUIWalletManager> _uiWalletManager;
    Service<NotifierAggregator> _notifierAggregator;
};

}  // namespace QFN
