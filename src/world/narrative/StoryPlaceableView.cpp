/*
 * Draws one wonder's card by switching groups of nodes on and off to match the wonder's state, the
 * player's stars and whether the card is locked. Setup binds the wonder and leaves both the locked
 * and the unlocked groups hidden, so SetAsLocked, SetAsUnlocked or
 * StartGrayscaleToColoredTransition has to follow. Unlocking leads through RefreshState to the
 * group for the current state. The colouring and disappearing animations run in two halves: a
 * start method plays the clip, and TransitionFinished or DisappearingFinished completes the
 * change.
 */
#include "world/narrative/StoryPlaceableView.h"

#include "world/poi/POIManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/loadable/AsyncLoadable.h"
#include "base/Strings.h"
#include "core/context/IContext.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/ui/OverlayEffects.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "hud/TierProgress.h"
#include "log/BDebug.h"
#include "world/wonders/FakeWonder.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

// Members are registered by name, so a renamed field must be renamed here too. TransitionFinished
// and DisappearingFinished are registered with the fields, and nothing in this file calls them
// directly. The state names repeat the defaults of the animation name fields, and the two triggers
// are the literals passed to SetTrigger below, so both places must change together.
void StoryPlaceableView::Describe(TypeBuilder<StoryPlaceableView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_starsWayPoints, _bronzeHolders, _silverHolders, _goldHolders, _tierProgressItems, _placeableIcon,
                _placeableNameTexts, _placeableNumberText, _starFillingAnimationLength, _starFillingAnimationDelay,
                _starEmptyingAnimationLength, _restoreHighlightDelay, _materialSwapper, _lockedObjects,
                _unlockedObjects, _transitionObjectsToDisable);
    QFN_MEMBERS(_readyForConstructionObjects, _underConstructionObjects, _waitingForInaugurationObjects,
                _bronzeCurrencyImpactReceiver, _silverCurrencyImpactReceiver, _goldCurrencyImpactReceiver, _animator,
                _readyToRestoreAnimator, _disappearAnimationName, _grayscaleToColoredAnimationName,
                _grayscaleToColoredRevealAnimationName, _lockedAnimationName, _rewardButton, _rewardAnchor,
                TransitionFinished, DisappearingFinished, _placeableNumberHolder, _giftedObjects);
    type.Optional({"_placeableNumberHolder", "_giftedObjects"});
    type.NeedsStates("_animator", {"Disappear", "Colour", "ColourReveal", "Locked"});
    type.NeedsTriggers("_readyToRestoreAnimator", {"Restored", "Highlight"});
}

// The effect renderer is resolved apart from the rest with TryResolve, so it may be absent; it is
// passed on to the impact receivers as it is.
void StoryPlaceableView::InitWithContextInternal(IContext& context) {
    context.Inject(_playerManager, _localizationManager, _vibrationsWrapper, _poiManager);
    _mapEffectRenderer = context.TryResolve<OverlayEffectRenderer>();
}

// LazyInit comes first because the services it provides are used further down. The original
// material values are stored before SetAsLocked or a transition swaps them, since SetOriginalValue
// later returns to what was stored here.
void StoryPlaceableView::Setup(std::shared_ptr<MapPlaceable> mapPlaceable, RewardClickCallback rewardClickCallback) {
    LazyInit();
    _mapPlaceable = std::move(mapPlaceable);
    _rewardClickCallback = std::move(rewardClickCallback);
    _materialSwapper.StoreOriginalValues();
    const int number = _mapPlaceable->WonderNumber;
    _placeableNumberText->SetText(number >= 1 ? std::to_string(number) : "");
    // A wonder outside the city's series, such as the first lesson's stand-in, shows no empty badge.
    if (_placeableNumberHolder) _placeableNumberHolder->SetActive(number >= 1);
    // A wonder without a point of interest falls back on its own name's text and picture.
    const auto entity = _poiManager && !_mapPlaceable->POIEntityUid().empty()
                            ? _poiManager->GetEntity(_mapPlaceable->POIEntityUid())
                            : nullptr;
    // Three sources in order: the point of interest's name set into the story title, the wonder's
    // fallback text key, and a key built from its uid. A uid of "old_mill" gives the key
    // "OLD_MILL_NAME".
    const std::string name =
        entity ? _localizationManager->getLocalizedTextWithArgs(StoryWonderTitle, entity->Name())
        : !_mapPlaceable->FallbackName.empty()
            ? _localizationManager->getLocalizedText(_mapPlaceable->FallbackName)
            : _localizationManager->getLocalizedText(fmt::format("{}_NAME", ToUpper(_mapPlaceable->Uid())));
    for (const Ref<Text>& title : _placeableNameTexts)
        if (title) title->SetText(name);
    // With neither an entity nor a fallback picture, the icon is left untouched.
    if (entity) {
        _placeableIcon->Show(entity->IconName());
    } else if (!_mapPlaceable->FallbackIcon.empty()) {
        _placeableIcon->Show(_mapPlaceable->FallbackIcon);
    }
    RefreshProgress();
    SetGroups(_lockedObjects, false);
    SetGroups(_unlockedObjects, false);
    // Cleared first, so that setting up the same card again does not make one click run the
    // handler twice.
    _rewardButton->onClick.Clear();
    _rewardButton->onClick.Add(this, &StoryPlaceableView::RewardButtonClickedHandler);
}

// With a wrong number of tier widgets or a null one, it logs and returns before any group is
// touched, so the card keeps its previous look.
void StoryPlaceableView::RefreshProgress() {
    if (_tierProgressItems.size() != 3 ||
        std::ranges::any_of(_tierProgressItems, [](const auto& item) { return !item; }))
        return BDebug::LogError(LogCat::General,
                                "Expected to have 3 not null TierProgress components in array _tierProgressItems");
    const PBGame::PBTiersProgression balance = _playerManager->Player().GetTiersCurrenciesBalance();
    const PBGame::PBTiersProgression& price = _mapPlaceable->TiersCurrenciesPrice;
    // Each pair is stars in hand, then price. The order Classic, Medium, Difficult must match that
    // of the holders and of _tierProgressItems, since one index serves all three. With balances 5,
    // 0, 2 and prices 3, 0, 4, bronze shows 5 against 3, silver is hidden because its price is 0,
    // and gold shows 2 against 4.
    const std::array<std::pair<int, int>, 3> tiers{
        {{balance.Classic, price.Classic}, {balance.Medium, price.Medium}, {balance.Difficult, price.Difficult}}};
    const std::array<const std::vector<Ref<Node>>*, 3> holders{&_bronzeHolders, &_silverHolders, &_goldHolders};
    // The lesson's placeholder asks for a star that its restoration never spends: its card promises no price.
    const bool gifted = FakeWonder::IsFakePlaceable(*_mapPlaceable) && !_giftedObjects.empty();
    for (size_t i = 0; i < tiers.size(); ++i) {
        _tierProgressItems[i]->Setup(tiers[i].first, tiers[i].second);
        SetGroups(*holders[i], tiers[i].second > 0 && !gifted);
    }
    SetGroups(_giftedObjects, gifted);
    // The card calls the wonder ready only once the stars in hand reach its price, as the restore button does.
    if (_mapPlaceable->State == MapPlaceableState::ReadyForConstruction)
        SetGroups(_readyForConstructionObjects, _mapPlaceable->IsEnoughToStartConstruction(_playerManager->Player()));
}

// Null entries are skipped, so a group may have gaps.
void StoryPlaceableView::SetGroups(const std::vector<Ref<Node>>& group, bool active) {
    for (const Ref<Node>& node : group)
        if (node) node->SetActive(active);
}

// The anchor's position is read at the click, so it is right even after the list has scrolled.
void StoryPlaceableView::RewardButtonClickedHandler() {
    if (_rewardClickCallback) _rewardClickCallback(*_mapPlaceable, _rewardAnchor->WorldPosition());
}

// The state groups are hidden as well, so a locked card shows nothing about construction whatever
// the wonder's state.
void StoryPlaceableView::SetAsLocked() {
    SetGroups(_unlockedObjects, false);
    _materialSwapper.SetNewValue();
    SetGroups(_lockedObjects, true);
    _rewardButton->SetInteractable(false);
    DisableAllStateSpecific();
    _animator->Play(_lockedAnimationName);
}

// Undoes SetAsLocked. RefreshState comes last to bring back the state group that locking had
// hidden.
void StoryPlaceableView::SetAsUnlocked() {
    _rewardButton->SetInteractable(true);
    SetGroups(_lockedObjects, false);
    _materialSwapper.SetOriginalValue();
    SetGroups(_unlockedObjects, true);
    RefreshState();
}

void StoryPlaceableView::DisableAllStateSpecific() {
    SetGroups(_readyForConstructionObjects, false);
    SetGroups(_underConstructionObjects, false);
    SetGroups(_waitingForInaugurationObjects, false);
}

void StoryPlaceableView::RefreshState() {
    DisableAllStateSpecific();
    using enum MapPlaceableState;
    // ReadyForConstruction goes through RefreshProgress, which shows its group only when the stars
    // suffice. The two locked states are logged and leave all state groups hidden. Every named
    // state returns, so the throw below is reached only by a value outside the enum.
    switch (_mapPlaceable->State) {
        case ReadyForConstruction: return RefreshProgress();
        case UnderConstruction: return SetGroups(_underConstructionObjects, true);
        case WaitingForInauguration:
        case Inaugurated: return SetGroups(_waitingForInaugurationObjects, true);
        case LockedByLevel:
        case WaitingForPreviousPlaceable:
            return BDebug::LogError(LogCat::General, "Not expected state of wonder: {}: {}", _mapPlaceable->Uid(),
                                    _mapPlaceable->State);
    }
    throw std::invalid_argument("state");
}

// Sets the card to its final unlocked look, then lays the locked objects and swapped material back
// over it, so the animation starts from grey. SetAsUnlocked must run first, because it would
// otherwise take that grey look away again. TransitionFinished removes it for good.
void StoryPlaceableView::StartGrayscaleToColoredTransition() {
    SetAsUnlocked();
    SetGroups(_transitionObjectsToDisable, false);
    SetGroups(_lockedObjects, true);
    _materialSwapper.SetNewValue();
    // The reveal clip is for a wonder still waiting for its inauguration; an already inaugurated
    // one gets the plain colouring.
    _animator->Play(_mapPlaceable->State == MapPlaceableState::WaitingForInauguration
                        ? _grayscaleToColoredRevealAnimationName
                        : _grayscaleToColoredAnimationName);
}

void StoryPlaceableView::TransitionFinished() {
    SetGroups(_transitionObjectsToDisable, true);
    _rewardButton->SetInteractable(true);
    SetGroups(_lockedObjects, false);
    _materialSwapper.SetOriginalValue();
    RefreshProgress();
}

// The callback is stored before the clip starts, and a second call replaces one that has not run
// yet.
void StoryPlaceableView::StartDisappearing(std::function<void()> disappearedCallback) {
    _disappearedCallback = std::move(disappearedCallback);
    _animator->Play(_disappearAnimationName);
}

// The member is emptied before the call, so the callback runs once, and it may itself call
// StartDisappearing without its new callback being wiped afterwards.
void StoryPlaceableView::DisappearingFinished() {
    if (const auto callback = std::exchange(_disappearedCallback, nullptr)) callback();
}

void StoryPlaceableView::AnimateRestoredHighlight() {
    CallAfter(this, _restoreHighlightDelay, [this] { _readyToRestoreAnimator->SetTrigger("Restored"); });
}

void StoryPlaceableView::AnimateStarsHighlight() { _readyToRestoreAnimator->SetTrigger("Highlight"); }

// An index outside the list throws std::out_of_range. With the default lengths and an extraDelay
// of 0.25, the tier empties from 0 to 0.3 seconds and fills from 0.75 to 1.75. Keep the filling
// delay longer than the emptying, or the two animations overlap.
void StoryPlaceableView::AnimateStarProgress(int index, float extraDelay) {
    const Ref<TierProgress> tier = _tierProgressItems.at(index);
    if (!tier) return;
    tier->RunFillAnimation(1, 0, _starEmptyingAnimationLength, 0);
    CallAfter(this, _starFillingAnimationDelay + extraDelay, [this, tier] {
        // Checked again because the widget may be gone by the time the delay has passed.
        if (tier) tier->RunFillAnimation(0, 1, _starFillingAnimationLength, 0);
    });
}

// Receivers get the controller's address, not a copy. Missing receivers are skipped.
void StoryPlaceableView::SetupCurrencyImpactController(ICurrencyImpactController& controller) {
    for (const auto& receiver :
         {_bronzeCurrencyImpactReceiver, _silverCurrencyImpactReceiver, _goldCurrencyImpactReceiver})
        if (receiver) receiver->Init(&controller, _mapEffectRenderer, _vibrationsWrapper);
}

}  // namespace QFN
