/*
 * Brings HUD elements in and out as the HUD manager and the network observer raise their events.
 * The handlers lead to TryToShow and TryToHide, which drop a request when the element's flags or
 * ShouldBeShown speak against it. Init has to come first, since it fills the services that the
 * handlers use and leaves the element hidden. After a hide the node stays active until its
 * animation calls back, unless the subclass switches it off in OnHide.
 */
#include "hud/HudDrivenComponents.h"

#include "core/context/IContext.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "hud/IPalsArrivals.h"
#include "hud/RewardInterruption.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

void GenericHudDrivenHudComponent::Describe(TypeBuilder<GenericHudDrivenHudComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _graphicRaycaster, _shouldHideWhenNoInternet, _waypoints, OutroAnimationCallback,
                ProcessOnPressed);
    type.Optional({"_animator", "_graphicRaycaster", "_waypoints"});
    type.NeedsTriggers("_animator", {"Show", "Hide"});
}

void GenericHudDrivenHudComponent::Init(IContext& context) {
    if (!_genericHudManager) _genericHudManager = context.Link<GenericHudManager>();
    context.Inject(_coroutineExecutor, _networkObserver, _screensManager);
    Subscribe();
    ForceHide();
    if (_shouldHideWhenNoInternet) {
        _networkObserver->ConnectionStatusChanged.Remove(this,
                                                         &GenericHudDrivenHudComponent::ConnectionStatusChangedHandler);
        _networkObserver->ConnectionStatusChanged.Add(this,
                                                      &GenericHudDrivenHudComponent::ConnectionStatusChangedHandler);
    }
    // The secondary HUD may have gone before this element subscribed, so the missed event is
    // replayed here to hold the element back.
    if (!_genericHudManager->ShowSecondaryHud()) SecondaryHudShownHandler(false);
}

void GenericHudDrivenHudComponent::Subscribe() {
    // Unsubscribing first keeps a repeated call from registering a handler twice. It also drops
    // the connection handler, which Init adds only after this call.
    Unsubscribe();
    _genericHudManager->HudShown.Add(this, &GenericHudDrivenHudComponent::HudShownHandler);
    _genericHudManager->SecondaryHudShown.Add(this, &GenericHudDrivenHudComponent::SecondaryHudShownHandler);
}

void GenericHudDrivenHudComponent::Unsubscribe() {
    if (_genericHudManager) {
        _genericHudManager->HudShown.Remove(this, &GenericHudDrivenHudComponent::HudShownHandler);
        _genericHudManager->SecondaryHudShown.Remove(this, &GenericHudDrivenHudComponent::SecondaryHudShownHandler);
    }
    if (_networkObserver)
        _networkObserver->ConnectionStatusChanged.Remove(this,
                                                         &GenericHudDrivenHudComponent::ConnectionStatusChangedHandler);
}

void GenericHudDrivenHudComponent::TryToShow() {
    if (!IsAlive() || _isShown || _temporaryHidden || !ShouldBeShown()) return;
    _isShown = true;
    // The node is still active here only when it returns before its hide animation has ended; an
    // inactive one is switched on below without the trigger.
    if (GetNode().IsActiveInTree() && _animator) {
        _animator->ResetParameters();
        _animator->SetTrigger("Show");
    }
    GetNode().SetActive(true);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(true);
    OnShow();
}

void GenericHudDrivenHudComponent::TryToHide() {
    if (ForceShow || !IsAlive() || !_isShown || !GetNode().IsActiveInTree()) return;
    _isShown = false;
    if (_animator) {
        _animator->ResetParameters();
        _animator->SetTrigger("Hide");
    }
    // Taps stop at once, while the node stays active for the animation.
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
    OnHide();
}

void GenericHudDrivenHudComponent::ForceHide() {
    GetNode().SetActive(false);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
    _isShown = false;
}

void GenericHudDrivenHudComponent::OutroAnimationCallback() {
    // A show during the hide animation sets `_isShown` again, and a late callback must not switch
    // that element off.
    if (!_isShown) GetNode().SetActive(false);
}

void GenericHudDrivenHudComponent::HudShownHandler(bool shown) {
    if (shown)
        TryToShow();
    else
        TryToHide();
}

void GenericHudDrivenHudComponent::SecondaryHudShownHandler(bool show) {
    if (!CanBeTemporaryHidden()) return;
    if (show) {
        if (!_isShown) _coroutineExecutor->StartCoroutine(this, DelayedAttemptToShow());
        return;
    }
    _temporaryHidden = true;
    if (_isShown) TryToHide();
}

Routine GenericHudDrivenHudComponent::DelayedAttemptToShow() {
    // `_temporaryHidden` stays set through the three frames, so other requests to show are still
    // refused. The HUD may go meanwhile, hence the check after the wait.
    for (int i = 0; i < 3; ++i) co_await NextFrame();
    _temporaryHidden = false;
    if (_genericHudManager->IsHudVisible()) TryToShow();
}

void GenericHudDrivenHudComponent::ConnectionStatusChangedHandler() {
    const bool reachable = _networkObserver->IsNetworkReachable();
    if (reachable && _genericHudManager->IsHudVisible())
        TryToShow();
    else if (!reachable && !ShouldBeShown())
        TryToHide();
}

void GenericHudDrivenHudComponent::ProcessOnPressed() {
    RunAfterLevelReward(*_screensManager, this, [this] { OnButtonTapped(); });
}

void ScreenHudDrivenHudComponent::Describe(TypeBuilder<ScreenHudDrivenHudComponent>& type) {
    type.Extends<GenericHudDrivenHudComponent>();
    QFN_MEMBERS(_screenType);
}

void ScreenHudDrivenHudComponent::Init(IContext& context) {
    GenericHudDrivenHudComponent::Init(context);
    context.Inject(_screensBuilder);
}

bool ScreenHudDrivenHudComponent::ShouldBeShown() {
    // One shared bit is enough: a mask of 6 accepts a screen of 2, as 6 & 2 is 2, and refuses a
    // screen of 1.
    return (static_cast<int>(_screensBuilder->CurrenScreenType()) & static_cast<int>(_screenType)) > 0;
}

// TryToHide calls this right after setting the trigger, so the element goes at once and needs no
// animation callback.
void ScreenHudDrivenHudComponent::OnHide() { GetNode().SetActive(false); }

bool FurryPalsHudAssetReference::ShouldBeInstantiated(IContext& context) const {
    const auto pals = context.TryResolve<IPalsArrivals>();
    if (!pals || !pals->ReadyForManualCheck()) return false;
    return HasAny(context.Resolve<IScreensManager>().GetCurrentScreenType(), ScreenType::MapOrMayor);
}

}  // namespace QFN
