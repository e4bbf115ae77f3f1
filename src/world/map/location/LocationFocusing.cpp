// Where the map's camera looks, and what follows a level.
#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "ui/framework/locks/LockManager.h"
#include "world/cities/LevelSelection.h"
#include "world/map/location/LocationController.h"
#include "world/map/location/MapQueueableActions.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapFlow.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

void LocationController::ApplyLevelFocusing() {
    const auto city = _playerManager->CurrentLocation();
    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    QueueableActionsChain effects;
    // Read before any focusing, because FocusOnLevel marks the firework as played on this same
    // object.
    const bool used = lastLevel.WasDataUsed();
    if (used || lastLevel.Location != city->Uid()) {
        FocusOnProgress(*city);
        // A level won away from the city's road, such as the first level of all, still brings its pay to the bar.
        if (!used && !lastLevel.LevelUidForCurrencyDropAnimation().empty()) {
            FlyLevelReward(lastLevel, effects);
            effects.Add<WaitBeforeCurrencyFlightCompleted>(*_context);
        }
    } else {
        FocusAfterLevel(*city, lastLevel, effects);
    }
    // Called outright because focusing may leave the camera where it was, for instance on an empty
    // uid, and the fragments in view have to load all the same.
    HandleCameraMoved();

    const auto events = _context->Link<IEventDispatcher>();
    events->TriggerEvent(Map::Location::LevelPlayedEvent(lastLevel));
    // Added last, so that it follows whatever effects this visit queued. With no effects it is the
    // chain's only entry, and listeners still hear of the end.
    effects.Add<QueueableEventInvoker<LevelFXChainCompleted>>(events,
                                                              LevelFXChainCompleted(lastLevel.LastPlayedMarkerUid));
    _context->Resolve<IQueueableActionsExecutor>().AddChainToQueue(std::move(effects));
}

// Picks the first that applies: the next level not passed, the road's start in a locked city, the
// first wonder not yet inaugurated, then the fallback level. Wonders are therefore reached only
// when no level is left to pass and the city is open.
void LocationController::FocusOnProgress(const ILocation& city) {
    if (const std::string next = LevelSelectionHelper::GetHighestNonPassedLevel(city); !next.empty())
        return FocusOnLevel(next);
    // A city seen before it is unlocked is looked at where its road starts, as it will be once it opens.
    if (_context->Resolve<ILockManager>().IsLocked(city.Uid(), LockItemType::Location))
        return FocusOnLevel(city.GetFallbackLevelUid());
    for (const MapPlaceablePtr& wonder : _context->Resolve<MapPlaceableManager>().GetPlaceablesByLocation(city.Uid())) {
        if (!wonder->IsInaugurated()) return FocusOnLevel(wonder->FocusLevelUid(), true);
    }
    FocusOnLevel(city.GetFallbackLevelUid());
}

void LocationController::FocusAfterLevel(const ILocation& city, LastLevelPlayedData& lastLevel,
                                         QueueableActionsChain& effects) {
    const std::string highest = LevelSelectionHelper::GetHighestAvailableToPlayLevel(city);
    if (lastLevel.LevelUidForCurrencyDropAnimation().empty()) {
        // Without a reward to fly, a lost level is shown again. After a win the view goes to the
        // highest available level if its stage is still below 1, and otherwise stays with the
        // marker played last.
        if (!lastLevel.Win()) return FocusOnLevel(lastLevel.LevelUid);
        return FocusOnLevel(city.GetLevelStage(highest) < 1 ? highest : lastLevel.LastPlayedMarkerUid);
    }

    FlyLevelReward(lastLevel, effects);
    const std::string base = lastLevel.AnimationsBaseLevelUid;
    FocusOnLevel(base.empty() ? lastLevel.LastPlayedMarkerUid : base);
    // The camera goes on to the next level only when the base level stands at exactly stage 1 and
    // the level after it is the highest one available. A base at stage 2 keeps the view where it
    // is, as does a marker manager that is waiting for its own next-destination flow.
    if (city.GetLevelStage(base) == 1 && !GetManager<LevelMarkerManager>()->IsWaitingForNextDestinationFlow()) {
        const std::string next = _context->Resolve<ILevelsOrderingManager>().GetNextLevelUid(base, true, false);
        if (!next.empty() && next == highest) effects.Add<MoveToLevelQueueableAction>(next, *this);
    }
    // The order of the chain matters: wait for the HUD, start the flight, glide on if there is a
    // next level, and only then wait for the flight to end.
    effects.Add<WaitBeforeCurrencyFlightCompleted>(*_context);
}

void LocationController::FlyLevelReward(LastLevelPlayedData& lastLevel, QueueableActionsChain& effects) {
    _isCoinsFlightActive = false;
    effects.Add<WaitBeforeHudElementsLoaded>(*_context);
    effects.Add<TriggerCurrencyFlightQueueableAction>(*_context, lastLevel);
    // The reward is marked as played when it is queued, not when it has been seen.
    lastLevel.CurrencyDropAnimationPlayed();
}

// Jumps without a glide. The pending firework is started here too, for the level named in the last
// level's data, which need not be the one focused on.
void LocationController::FocusOnLevel(const std::string& levelUid, bool placeable) {
    if (levelUid.empty()) return;
    _locationCamera->FocusOnPosition(_locationCamera->GetLevelPosition(levelUid, placeable));

    LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    if (lastLevel.LevelForFireworkAnimation().empty()) return;
    // The routine takes its uid by value, since it can outlive this call and the data is marked as
    // played on the next line.
    StartRoutine(HighlightWhenShown(lastLevel.LevelForFireworkAnimation()));
    lastLevel.FireworkAnimationPlayed();
}

Routine LocationController::HighlightWhenShown(std::string levelUid) {
    const LevelMarkerManager* markers = GetManager<LevelMarkerManager>();
    const TradingCardManager* cards = GetManager<TradingCardManager>();
    const auto city = _playerManager->CurrentLocation();
    const bool isCardLevel = city && city->IsTradingCardLevelOptimized(levelUid);
    // The lookup is a lambda because the marker may not exist yet: it is repeated during the wait
    // and once more after it. Its captures by reference hold because the locals live in the
    // routine's frame.
    const auto markerOf = [&]() -> Node* {
        if (!isCardLevel) return markers->GetLevelMarker(levelUid);
        const TradingCardController* card = cards ? cards->GetTCControllerByLevelUid(levelUid) : nullptr;
        return card ? &card->GetNode() : nullptr;
    };
    // Waits for both conditions at once, so the highlight is not spent while the markers are
    // covered or before the level's marker or card has been created.
    co_await Until([&] { return !markers->IsCovered() && markerOf(); });
    Node& highlight = _highlightObject->Instantiate(markerOf());
    highlight.SetAsFirstSibling();
    CallAfter(highlight, 3, [node = Ref(&highlight)] { node->Destroy(); });
}

void LocationController::MoveToLevel(const MoveToLevelSettings& settings) {
    std::string levelUid = settings.LevelUid;
    const auto city = _playerManager->CurrentLocation();
    // A level at stage 0 is swapped for the highest one not passed, while one at stage 1 or more
    // is kept. If no such level remains, the uid becomes empty and the move ends below without a
    // glide.
    if (settings.ShouldLockByHighestAvailalbeToPlayLevel && city->GetLevelStage(levelUid) < 1)
        levelUid = LevelSelectionHelper::GetHighestNonPassedLevel(*city);

    // The settings are copied because the caller's object, often a temporary, is gone by the time
    // a glide ends. The callbacks get the level that was really aimed at, not the one asked for.
    const auto complete = [this, settings, levelUid] {
        if (settings.ShouldShowFX) TryToHighlightMarker(levelUid);
        if (settings.OnCompleteCallback) settings.OnCompleteCallback();
        if (settings.OnCompleteCallbackWithLevelUid) settings.OnCompleteCallbackWithLevelUid(levelUid);
    };
    // With nowhere to go the callbacks still run, at once, and the hold on pop-ups is left as it
    // was.
    if (levelUid.empty()) return complete();
    _isModalsBlockedUntilFirstInput = settings.ShouldBlockModalsByUserInput;
    // A move that a tap's lift set off waits for the next touch; one that began under a finger already down (a link
    // that came in mid-tap) takes that finger's lift as the input, lest what the tap asked for wait for another.
    _isHoldReleasedByLift = _isModalsBlockedUntilFirstInput && System<Input>().IsPointerDown();
    _locationCamera->MoveToPosition(_locationCamera->GetLevelPosition(levelUid, settings.IsFocusingOnPlaceable),
                                    settings, complete);
}

void LocationController::TryToHighlightMarker(const std::string& levelUid) {
    // One effect node is made on first use and then moved from marker to marker.
    if (!_currentLevelHighlightingObject)
        _currentLevelHighlightingObject = &_tapEffect->InstantiateInactive(&GetNode());
    // Both kinds of highlight are ended before a new one is chosen, so at most one shows. If the
    // level has neither a marker nor a card, none does.
    _currentLevelHighlightingObject->SetActive(false);
    if (_lastTradingCardHighlighted) _lastTradingCardHighlighted->StopTapAnimation();
    _lastTradingCardHighlighted = nullptr;
    // A level marker takes precedence. Cards are tried only when there is none, and they play
    // their own animation instead of borrowing the shared node.
    if (Node* marker = GetManager<LevelMarkerManager>()->GetLevelMarker(levelUid)) {
        _currentLevelHighlightingObject->SetParent(marker);
        _currentLevelHighlightingObject->SetActive(true);
        return;
    }
    const TradingCardManager* cards = GetManager<TradingCardManager>();
    if (TradingCardController* card = cards ? cards->GetTCControllerByLevelUid(levelUid) : nullptr) {
        card->StartTapAnimation();
        // Remembered so that the next highlight can stop this card's animation.
        _lastTradingCardHighlighted = card;
    }
}

}  // namespace QFN
