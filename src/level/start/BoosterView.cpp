/*
 * Draws one booster's slot from its state and whether it is equipped, and passes taps on. Setup
 * binds the slot to a uid and a callback and has to come before SetState, which looks up the
 * amount and the time left by that uid. SetHighlighted picks its label by the state set last. The
 * action button runs the callback, while the lock button shows a timed tip with the reason for the
 * lock.
 */
#include "level/start/BoosterView.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/CoroutineUtils.h"
#include "core/scene/NodeExtensions.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/boosters/BoostersManager.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void BoosterView::Describe(TypeBuilder<BoosterView>& type) {
    type.Extends<ContextedUiBehaviour>();
    QFN_MEMBERS(_boosterImage, _boosterNumber, _actionButton, _materialSwapper, _clockCountdownText, _equippedBG,
                _infiniteLabel, _purchaseLabel, _useLabel, _equippedMarker, _lockMarker, _buyMarker, _numberMarker,
                _lockButton, _lockTip, _lockTipText, _lockTipSeconds);
    type.Optional({"_lockButton", "_lockTip", "_lockTipText"});
}

void BoosterView::InitWithContextInternal(IContext& context) {
    context.Inject(_currencyIconsLoader, _playerManager, _localizationManager, _boosterManager, _lockManager);
    ReplaceOnClick(_actionButton.Get(), this, &BoosterView::OnActionClick);
    if (_lockButton) ReplaceOnClick(_lockButton.Get(), this, &BoosterView::ShowLockReason);
    // Has to happen before SetState first swaps the materials, or there would be no original look
    // to go back to.
    _materialSwapper.StoreOriginalValues();
}

void BoosterView::Setup(std::string boosterUid, ClickCallback clickCallback) {
    // Comes first because the icon below needs the injected loader.
    LazyInit();
    // A slot that is set up again drops its highlight here, but keeps the former state and
    // equipped mark until the next SetState.
    SetHighlighted(false);
    _boosterUid = std::move(boosterUid);
    _clickCallback = std::move(clickCallback);
    if (_currencyIconsLoader) _boosterImage->sprite = _currencyIconsLoader->GetCurrencySprite(_boosterUid);
}

void BoosterView::SetHighlighted(bool highlighted) {
    SetActiveSafe(_purchaseLabel, false);
    SetActiveSafe(_useLabel, false);
    // Both labels are hidden first, so at most one shows. Every state other than Empty gets the
    // use label.
    if (highlighted) SetActiveSafe(_state == State::Empty ? _purchaseLabel : _useLabel, true);
}

// Hides the state's markers, then shows the ones that apply. Being equipped hides the padlock, buy
// and number markers, but not the infinite label. For example, NonEmpty and equipped shows the
// equipped marker without the number, and Infinite and equipped shows the infinite label on the
// equipped background, without the equipped marker.
void BoosterView::SetState(State state, bool isEquipped) {
    _state = state;
    _isEquipped = isEquipped;
    for (const Ref<Node>& marker : {_lockMarker, _buyMarker, _numberMarker, _infiniteLabel})
        SetActiveSafe(marker, false);
    _actionButton->SetInteractable(state == State::Empty || state == State::NonEmpty);

    if (state == State::Locked && !isEquipped) {
        _materialSwapper.SetNewValue();
        SetActiveSafe(_lockMarker, true);
    } else {
        _materialSwapper.SetOriginalValue();
        if (state == State::Empty && !isEquipped) SetActiveSafe(_buyMarker, true);
        if (state == State::Infinite) {
            if (_clockCountdownText && _localizationManager)
                _clockCountdownText->Init(*_localizationManager, this, [this](const std::string&) {
                    return _boosterManager->GetTimeLeft(_boosterUid);
                });
            SetActiveSafe(_infiniteLabel, true);
        }
        if (state == State::NonEmpty && !isEquipped) SetActiveSafe(_numberMarker, true);
    }

    // Asks the label itself and not the state, so that a slot with no infinite label still shows
    // its equipped marker.
    const bool infiniteShown = _infiniteLabel && _infiniteLabel->IsActive();
    SetActiveSafe(_equippedBG, isEquipped);
    SetActiveSafe(_equippedMarker, isEquipped && !infiniteShown);
    if (isEquipped) SetHighlighted(false);
    // Setting Locked again leaves an open tip alone; any other state closes it, as its reason no
    // longer holds.
    if (state != State::Locked) SetActiveSafe(_lockTip, false);

    if (_playerManager)
        _boosterNumber->SetText(std::to_string(_playerManager->PlayerInventory().GetBoosterAmount(_boosterUid)));
}

void BoosterView::OnActionClick() {
    if (_clickCallback) _clickCallback(_boosterUid);
}

void BoosterView::ShowLockReason() {
    // SetState doesn't switch the lock button off, so a tap can arrive in any state and is ignored
    // unless the slot is locked.
    if (_state != State::Locked || !_lockTip || !_lockTipText || !_lockManager) return;
    const std::string reason = _lockManager->LockedReasonText(_boosterUid, LockItemType::Booster);
    if (reason.empty()) return;
    AudioProxy::PlaySound("GenericButtonTap");
    _lockTipShower.Show(*_lockTip, *_lockTipText, reason, *this, _lockTipSeconds);
}

std::string BoosterView::ShownLockReason() const { return TimedTip::Shown(_lockTip, _lockTipText); }

void BoosterView::OnDisable() { SetActiveSafe(_lockTip, false); }

}  // namespace QFN
