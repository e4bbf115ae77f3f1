/*
 * Drives the mascot's HUD button and its optional notifier badge. Init links the services and the
 * tap before the base class starts, Subscribe and Unsubscribe tie the button to
 * PendingStealsIncreased, and ShouldBeShown decides by the screen, the stealing environment and
 * the number of pending steals. The opening and clearing of the news is left to ShowMischiefNews.
 */
#include "social/mascot/VaduHud.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/screens/IScreensManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "hud/GenericHudManager.h"
#include "hud/Notifiers.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealingManager.h"

namespace QFN {

void VaduHud::Describe(TypeBuilder<VaduHud>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, _vaduNotifierWidget, OpenNews);
    type.Optional({"_vaduNotifierWidget"});
}

void VaduHud::Init(IContext& context) {
    // Subscribing needs the event bus.
    _stealingManager = context.Link<StealingManager>();
    _modalsBuilder = context.Link<IModalsBuilder>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _eventDispatcher = context.Link<IEventDispatcher>();
    _notifierAggregator = context.Link<NotifierAggregator>();
    // Describe lists the widget as optional, so a layout without the badge is valid.
    if (_vaduNotifierWidget)
        _vaduNotifierWidget->Init(_notifierAggregator->GetNotifierByType(NotifierType::VaduNotifier));
    ReplaceOnClick(_button, this, &VaduHud::OpenNews);
    GenericHudDrivenHudComponent::Init(context);
}

void VaduHud::Subscribe() {
    GenericHudDrivenHudComponent::Subscribe();
    _eventDispatcher->AddListener(this, &VaduHud::OnPendingSteals);
}

void VaduHud::Unsubscribe() {
    GenericHudDrivenHudComponent::Unsubscribe();
    // Checked here because an Unsubscribe without a linked dispatcher has nothing to remove.
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &VaduHud::OnPendingSteals);
}

void VaduHud::OnPendingSteals(const PendingStealsIncreased&) {
    // An event that comes while the HUD is hidden is dropped here; the pending count stays with
    // the stealing manager, where ShouldBeShown reads it.
    if (_genericHudManager && _genericHudManager->IsHudVisible()) TryToShow();
}

bool VaduHud::ShouldBeShown() {
    if (!_screensManager) return false;
    // MapOrMayor combines both screens, so being on either one passes.
    return HasAny(_screensManager->GetCurrentScreenType(), ScreenType::MapOrMayor) &&
           _stealingManager->IsEnvironmentReady() && _stealingManager->GetRecentStealsPendingCount() > 0;
}

void VaduHud::OpenNews() {
    // Logged before the pop-up is made, so a tap counts even if no view can be created.
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "vadu", ""));
    // Seen news no longer bring the button back; the HUD hid it when the pop-up opened.
    ShowMischiefNews(this, *_modalsBuilder, _stealingManager, _uiWalletManager);
}

}  // namespace QFN
