/*
 * Draws one booster slot from a state and an equipped flag, and hands taps to a callback together
 * with the booster's uid. Setup has to come before SetState: it makes sure that the services are
 * there and stores the uid by which the amount and the time left are looked up. SetState first
 * puts the markers away and then shows those that apply, so a slot can go from any state to any
 * other.
 */
#include "world/map/popups/BoosterView.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/boosters/BoostersManager.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void BoosterView::Describe(TypeBuilder<BoosterView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_boosterImage, _boosterNumber, _actionButton, _materialSwapper, _clockCountdownText, _equippedBG,
                _infiniteLabel, _purchaseLabel, _useLabel, _equippedMarker, _lockMarker, _buyMarker, _numberMarker);
}

void BoosterView::InitWithContextInternal(IContext& context) {
    context.Inject(_currencyIconsLoader, _playerManager, _localizationManager, _boosterManager);
    _actionButton->onClick.Clear();
    // Reads the callback and the uid at the time of the tap, so a new Setup needs no new
    // subscription.
    _actionButton->onClick.Add(this, [this] {
        if (_clickCallback) _clickCallback(_boosterUid);
    });
    // Taken before SetState can swap the material, so that there is an original to go back to.
    _materialSwapper.StoreOriginalValues();
}

void BoosterView::Setup(const std::string& boosterUid, std::function<void(const std::string&)> clickCallback) {
    // The sprite loader used below is injected during this initialisation.
    LazyInit();
    SetHighlighted(false);
    _boosterUid = boosterUid;
    _clickCallback = std::move(clickCallback);
    _boosterImage->sprite = _currencyIconsLoader->GetCurrencySprite(boosterUid);
}

// The label depends on the state at the time of the call, so highlight a slot after its SetState.
void BoosterView::SetHighlighted(bool highlighted) {
    _purchaseLabel->SetActive(highlighted && _state == State::Empty);
    _useLabel->SetActive(highlighted && _state != State::Empty);
}

void BoosterView::SetState(State state, bool isEquipped) {
    _state = state;
    _isEquipped = isEquipped;
    for (const Ref<Node>& marker : {_lockMarker, _buyMarker, _numberMarker, _infiniteLabel}) marker->SetActive(false);
    // A locked slot and one that is free for a while take no taps.
    _actionButton->SetInteractable(state == State::Empty || state == State::NonEmpty);

    // An equipped slot is drawn as unlocked even in the Locked state.
    if (state == State::Locked && !isEquipped) {
        _materialSwapper.SetNewValue();
        _lockMarker->SetActive(true);
    } else {
        _materialSwapper.SetOriginalValue();
        if (state == State::Empty && !isEquipped) _buyMarker->SetActive(true);
        if (state == State::Infinite) {
            _clockCountdownText->Init(*_localizationManager, this,
                                      [this](const std::string&) { return _boosterManager->GetTimeLeft(_boosterUid); });
            _infiniteLabel->SetActive(true);
        }
        if (state == State::NonEmpty && !isEquipped) _numberMarker->SetActive(true);
    }
    _equippedBG->SetActive(isEquipped);
    // Relies on the infinite label being settled above: an equipped slot with a running countdown
    // shows the equipped background but not the marker.
    _equippedMarker->SetActive(isEquipped && !_infiniteLabel->IsActive());
    if (isEquipped) SetHighlighted(false);
    _boosterNumber->SetText(std::to_string(_playerManager->PlayerInventory().GetBoosterAmount(_boosterUid)));
}

}  // namespace QFN
