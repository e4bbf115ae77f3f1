/*
 * Puts a news button on the HUD while the map or the mayor's screen is open, the stealing
 * environment is ready and recent steals are pending. A PendingStealsIncreased event asks for the
 * button to be shown, and ShouldBeShown holds the conditions for it. A tap locks the list of
 * recent steals, opens the social pop-up in its news mode and, when that closes, clears the list
 * and tries to hide the button.
 */
#include "social/mascot/MischiefNewsButton.h"

#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/screens/IScreensManager.h"

namespace QFN {

void MischiefNewsButton::Describe(TypeBuilder<MischiefNewsButton>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_button, OpenNews);
}

void MischiefNewsButton::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    _stealingManager = context.TryResolve<StealingManager>();
    _modalsBuilder = context.TryResolve<IModalsBuilder>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _eventDispatcher = context.TryResolve<IEventDispatcher>();
    if (_eventDispatcher) {
        // Removing first keeps a single subscription if Init runs again on the same component.
        _eventDispatcher->RemoveListener<PendingStealsIncreased>(this, &MischiefNewsButton::OnPendingSteals);
        _eventDispatcher->AddListener<PendingStealsIncreased>(this, &MischiefNewsButton::OnPendingSteals);
    }
    ReplaceOnClick(_button, this, &MischiefNewsButton::OpenNews);
}

bool MischiefNewsButton::ShouldBeShown() {
    if (!_stealingManager || !_screensManager) return false;
    const ScreenType screen = _screensManager->GetCurrentScreenType();
    return (screen == ScreenType::MapScreen || screen == ScreenType::MayorScreen) &&
           _stealingManager->IsEnvironmentReady() && _stealingManager->GetRecentStealsPendingCount() > 0;
}

void MischiefNewsButton::OpenNews() {
    if (!_stealingManager || !_modalsBuilder) return;
    const auto news = _modalsBuilder->CreateModalView<VaduSocialController>(ModalsType::VaduSocial);
    // Leaves before the lock: without a pop-up there would be no close callback to clear the
    // steals.
    if (!news) return;
    _stealingManager->LockRecentStealsInbox();
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Stolen);
    // The news has no victim to choose, so the uid handed to the callback is ignored.
    news->Setup(VaduSocialMode::MischiefNews, Bind(this, [this](std::optional<std::string>) {
                    _stealingManager->ClearRecentSteals();
                    TryToHide();
                }));
    news->ShowModal();
}

}  // namespace QFN
