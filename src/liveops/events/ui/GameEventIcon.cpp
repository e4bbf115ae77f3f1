/*
 * Shows the icon of a live event or race, together with its double-score badge, timer and an
 * optional nested icon. Refresh picks the event for the current screen, RefreshForGameEvent takes
 * a given uid, and RefreshByLevel also asks whether the level can yield the event's labels. All
 * three reach LoadSprite, which works out a sprite name, loads it asynchronously and remembers the
 * uid. That remembered uid is the fallback for the next choice until its event expires.
 */
#include "liveops/events/ui/GameEventIcon.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "liveops/events/CollectionGameEvent.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/IGameEventMatch3Manager.h"
#include "liveops/events/ui/ClockCountdownTextInitializer.h"
#include "liveops/events/ui/InfoBubbles.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/IRaceEventMatch3Manager.h"
#include "log/BDebug.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/StringExtensions.h"

namespace QFN {
namespace {

/// The uid without digits, cut before its first "_".
std::string EventName(const std::string& uid) {
    // Reduces the runs of one event to a shared name: "race12_3" loses its digits to become
    // "race_", and the cut leaves "race".
    const std::string name = RemoveDigits(uid);
    return name.substr(0, name.find('_'));
}

// An inclusive range over the status enumerators, so their order matters: a status inserted
// between the two ends would count as finished.
bool IsFinishedRun(GameEventStatus status) {
    return status >= GameEventStatus::Accomplished && status <= GameEventStatus::FailureRewardCollected;
}

}  // namespace

void GameEventIcon::Describe(TypeBuilder<GameEventIcon>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _iconType, _secondBadgeElements, _timer, _badgeRoot, _badgeRotationOffset, _infoButton,
                _infoBubble, _hideForSpecificGameEvents, _childIcon, _scale);
    type.Optional({"_secondBadgeElements", "_timer", "_badgeRoot", "_badgeRotationOffset", "_infoButton", "_infoBubble",
                   "_hideForSpecificGameEvents", "_childIcon", "_scale", "_iconType"});
    type.Method("Refresh", &GameEventIcon::Refresh);
}

void GameEventIcon::InitWithContextInternal(IContext& context) {
    if (_image) {
        // Measured before ChangeIconSize alters the node, because each later resize is computed
        // from these two values.
        _initialDeltaSize = _image->GetNode().SizeDelta();
        _originalSize = _image->GetNode().Size();
    }
    _gameEventManager = context.Link<IGameEventManager>();
    _raceEventManager = context.Link<IRaceEventManager>();
    _genericResourceProvider = context.Link<GenericResourceProvider>();
    _screensBuilder = context.Link<IScreensBuilder>();
    if (_gameEventManager) {
        // Removed before it is added, so initializing again does not leave the handler subscribed
        // twice.
        _gameEventManager->OnGameEventExpired.Remove(this, &GameEventIcon::GameEventExpiredHandler);
        _gameEventManager->OnGameEventExpired.Add(this, &GameEventIcon::GameEventExpiredHandler);
    }
    if (_infoButton) ReplaceOnClick(_infoButton, this, &GameEventIcon::ToggleDoubleScoreEventInfo);
}

// Supplies the test that IsDoubleScoreActive applies on level screens: the attempt counts once the
// event or the race manager reports the level's play as started. If the level has neither, the
// test stays false, whereas an icon that was never given a test treats the attempt as counted.
void GameEventIcon::CountAttemptInPlayIn(IContext& level) {
    SetAttemptInPlayCounted(
        [events = level.TryResolve<IGameEventMatch3Manager>(), races = level.TryResolve<IRaceEventMatch3Manager>()] {
            return (events && events->IsLevelPlayStarted()) || (races && races->IsLevelPlayStarted());
        });
}

void GameEventIcon::ToggleDoubleScoreEventInfo() {
    if (_infoBubble) _infoBubble->ShowHideButtonPressed();
}

void GameEventIcon::UnInitWithContextInternal(IContext*) {
    ReleaseLoadedSprite();
    if (_gameEventManager) _gameEventManager->OnGameEventExpired.RemoveAll(this);
}

ScreenType GameEventIcon::CurrentScreen() const {
    return _screensBuilder ? _screensBuilder->CurrenScreenType() : ScreenType::None;
}

GameEventBase* GameEventIcon::GetGameEvent(const std::string& uid) const {
    return _gameEventManager ? _gameEventManager->FindGameEventByUid(uid) : nullptr;
}

RaceEvent* GameEventIcon::GetRace(const std::string& uid) const {
    return _raceEventManager->IsRace(uid) ? _raceEventManager->GetRaceEvent(uid) : nullptr;
}

// Prefers an Active event, then a finished one, each by priority and only if the current screen
// may show it.
std::string GameEventIcon::GetCurrentGameEventUid() const {
    const ScreenType screen = CurrentScreen();
    GameEventBase* found = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& gameEvent) {
        return gameEvent.Status() == GameEventStatus::Active && gameEvent.CanShowInScreen(screen);
    });
    if (!found)
        found = _gameEventManager->GetHighestPriorityEvent([screen](GameEventBase& gameEvent) {
            return IsFinishedRun(gameEvent.Status()) && gameEvent.CanShowInScreen(screen);
        });
    // When nothing was found, or the found event has no time left, the icon stays with the event
    // it showed last.
    const std::string uid =
        found && found->GetTimeLeft() > TimeSpan{} && !found->Uid().empty() ? found->Uid() : _latestUsedGameEventUid;
    if (uid.empty()) return {};
    // The remembered uid has not passed the filters above, so the event must still exist and be
    // allowed on this screen; otherwise the result is empty and Refresh hides the icon.
    GameEventBase* gameEvent = GetGameEvent(uid);
    return gameEvent && gameEvent->CanShowInScreen(screen) ? uid : std::string();
}

bool GameEventIcon::IsEnabledForGameEvent(const std::string& uid) const {
    if (uid.empty()) {
        BDebug::LogError(LogCat::General,
                         "Attempt to check GameEventIcon for IsEnabledForGameEvent with empty gameEventUid");
        return false;
    }
    // Compares the shortened name, so a single entry "race" hides "race12_3" and every other
    // numbered run of it.
    return std::ranges::find(_hideForSpecificGameEvents, EventName(uid)) == _hideForSpecificGameEvents.end();
}

std::string GameEventIcon::GetIconName(const std::string& uid) const {
    if (uid.empty()) {
        BDebug::LogError(LogCat::General, "Attempt to get EventIconName for empty gameEventUid");
        return {};
    }
    const ScreenType screen = CurrentScreen();
    if (_gameEventManager) {
        // An Active collection event ignores the icon type: its sprite name joins the resource id
        // and the current milestone's score icon, so the picture can change as milestones pass.
        auto* collection = dynamic_cast<CollectionGameEvent*>(
            _gameEventManager->GetHighestPriorityEvent([&uid, screen](GameEventBase& gameEvent) {
                return gameEvent.Status() == GameEventStatus::Active && gameEvent.CanShowInScreen(screen) &&
                       gameEvent.Uid() == uid;
            }));
        if (collection)
            return collection->EventResourceId() + "_" + collection->GetScoreIconSpriteNameForCurrentMilestone();
    }
    switch (_iconType) {
        case DisplayIconType::EventIcon: return EventName(uid) + std::string(EventIconEnding);
        case DisplayIconType::ScoreIcon: return EventName(uid) + std::string(ScoreIconEnding);
        case DisplayIconType::HudIcon: return EventName(uid) + std::string(HUDIconEnding);
    }
    // Reached only when _iconType holds a value outside the three cases, since each of them
    // returns.
    BDebug::LogError(LogCat::General, "Unhandled event icon type {}", _iconType);
    return EventName(uid);
}

void GameEventIcon::LoadSprite(const std::string& uid) {
    GetNode().SetActive(true);
    _latestUsedGameEventUid = uid;
    // Has to precede the assignment below, because releasing also clears the remembered sprite
    // name.
    ReleaseLoadedSprite();
    _lastLoadedSpriteName = GetIconName(uid);
    _loadedSprite.Load<Sprite>(_genericResourceProvider, this, _lastLoadedSpriteName,
                               [this](const std::shared_ptr<const Sprite>& sprite) {
                                   // Runs when the load delivers; a missing sprite leaves the
                                   // image as it was.
                                   if (!_image || !sprite) return;
                                   _image->sprite = sprite;
                                   _image->SetEnabled(true);
                               });
}

void GameEventIcon::ReleaseLoadedSprite() {
    _loadedSprite.Release();
    _lastLoadedSpriteName.clear();
}

void GameEventIcon::Refresh() {
    LazyInit();
    RefreshForGameEvent(GetCurrentGameEventUid());
}

// An empty uid or one on the hide list switches the node off, yet the nested icon and the badge
// are still updated. The nested icon then applies its own hide list.
void GameEventIcon::RefreshForGameEvent(const std::string& gameEventUid) {
    LazyInit();
    if (!gameEventUid.empty() && IsEnabledForGameEvent(gameEventUid))
        LoadSprite(gameEventUid);
    else
        GetNode().SetActive(false);
    RefreshChildren(gameEventUid);
    RefreshDoubleScore(IsDoubleScoreActive(gameEventUid));
}

void GameEventIcon::RefreshByLevel(const std::string& levelUid) {
    LazyInit();
    // Hidden up front, so each way out that does not reach LoadSprite leaves the icon invisible.
    GetNode().SetActive(false);
    const std::string uid = GetCurrentGameEventUid();
    if (uid.empty() || !IsEnabledForGameEvent(uid)) return;
    const bool doubled = IsDoubleScoreActive(uid);
    if (_gameEventManager->CanLabelsBeGatheredAtLevel(levelUid)) {
        LoadSprite(uid);
        const GameEventBase* gameEvent = GetGameEvent(uid);
        const RaceEvent* race = GetRace(uid);
        // Collection events and Collect races get the scaled size; for other kinds the call
        // restores the initial one, which matters when the icon is reused.
        ChangeIconSize((gameEvent && gameEvent->GameplayType() == GameEventGameplayType::Collection) ||
                       (race && race->RaceEventType() == RaceEventType::Collect));
    }
    RefreshDoubleScore(doubled);
    RefreshChildren({});
}

void GameEventIcon::RefreshChildren(const std::string& optionalExplicitGameEventUid) {
    // An icon that names its own node as the child would otherwise refresh itself without end.
    if (!_childIcon || &*_childIcon == &GetNode()) return;
    auto* child = _childIcon->Get<GameEventIcon>();
    if (!child) return;
    if (optionalExplicitGameEventUid.empty())
        child->Refresh();
    else
        child->RefreshForGameEvent(optionalExplicitGameEventUid);
}

void GameEventIcon::ChangeIconSize(bool scale) {
    if (!_image) return;
    // Takes the cut from the measured size, not from the size delta. With size 100 and _scale 0.8
    // the cut is 20: a delta of 100 becomes 80, and a delta of -20 becomes -40.
    _image->GetNode().SetSizeDelta(scale ? _initialDeltaSize - _originalSize * (1 - _scale) : _initialDeltaSize);
}

// Asks the game event first and turns to the race only if no event has this uid. An empty or
// unknown uid, or a race the player has not joined, is never doubled.
bool GameEventIcon::IsDoubleScoreActive(const std::string& uid) const {
    if (uid.empty()) return false;
    // Before its first move a level's attempt is not yet counted, and a win of it doubles only where the streak
    // stands now.
    const bool countsCurrent =
        HasAny(CurrentScreen(), ScreenType::Levels) && (!_attemptInPlayCounted || _attemptInPlayCounted());
    if (const GameEventBase* gameEvent = GetGameEvent(uid)) return gameEvent->IsDoubleScoreStreakActive(countsCurrent);
    if (const RaceEvent* race = GetRace(uid); race && race->Joined())
        return race->IsDoubleScoreStreakActive(countsCurrent);
    return false;
}

// The info button follows the state in any case, but an icon without badge elements stops there,
// leaving its timer and badge root untouched.
void GameEventIcon::RefreshDoubleScore(bool active) {
    if (_infoButton) _infoButton->SetInteractable(active);
    if (_secondBadgeElements.empty()) return;
    for (const Ref<Node>& element : _secondBadgeElements)
        if (element) element->SetActive(active);
    if (_timer) {
        // Timer and badge take turns. The countdown is refreshed only when it is shown, so that it
        // picks its event afresh for the present screen.
        _timer->SetActive(!active);
        if (auto* countdown = _timer->Get<ClockCountdownTextInitializer>(); countdown && !active) countdown->Refresh();
    }
    if (_badgeRoot) _badgeRoot->SetRotation(active ? _badgeRotationOffset : 0);
}

void GameEventIcon::GameEventExpiredHandler(GameEventBase& gameEvent) {
    // Forgets the expired event, so GetCurrentGameEventUid cannot fall back to it; another event's
    // expiry changes nothing here.
    if (gameEvent.Uid() == _latestUsedGameEventUid) _latestUsedGameEventUid.clear();
}

}  // namespace QFN
