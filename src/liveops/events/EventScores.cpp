/*
 * Answers score, icon and countdown questions about live events by asking the event manager for
 * the one event that fits and reading the answer from it. The lookups go through Active,
 * SideMapEvent or a predicate handed to GetHighestPriorityEvent, and each copes with a null
 * manager, so callers get None, nullopt, false or no effect when no event fits. Nothing about the
 * events is cached, so each call sees their present state. The leaderboard manager is a separate
 * dependency that InitializeByContext has to link before the leaderboard calls can work.
 */
#include "liveops/events/EventScores.h"

#include "currency/Currencies.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "ui/framework/ModalsType.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

void EventScores::InitializeByContext(IContext& context) { _leaderboards = context.Link<ILeaderboardManager>().Get(); }

// The status test comes first, so an event in any other status matches no score currency, whatever
// its kind.
bool EventScores::IsScoreIconEventFor(std::string_view scoreUid, const GameEventBase& gameEvent) {
    const GameEventStatus status = gameEvent.Status();
    if (status != GameEventStatus::Active && status != GameEventStatus::Accomplished) return false;
    using enum GameEventGameplayType;
    const GameEventGameplayType type = gameEvent.GameplayType();
    if (scoreUid == InventoryItems::SIDE_MAP_EVENT_SCORE) return type == SideMap;
    if (scoreUid == InventoryItems::MAYOR_EVENT_SCORE) return type == Mayor;
    return type != SideMap && type != Mayor;
}

GameEventBase* EventScores::Active(std::optional<GameEventGameplayType> kind) const {
    return _events ? _events->GetHighestPriorityActiveEvent(kind) : nullptr;
}

GameEventBase* EventScores::SideMapEvent() const { return _events ? _events->GetCurrentSideMapEvent() : nullptr; }

GameEventGameplayType EventScores::HudEventType(ScreenType screen) const {
    // The screen filter sits inside the predicate, so an event hidden on this screen cannot shadow
    // a lower-priority one that may be shown there.
    const GameEventBase* gameEvent = _events ? _events->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return candidate.ShouldShowHudIcon() && candidate.CanShowInScreen(screen);
    })
                                             : nullptr;
    return gameEvent ? gameEvent->GameplayType() : GameEventGameplayType::None;
}

std::optional<EventSprite> EventScores::LastScoreIcon(std::string_view scoreUid) const {
    const GameEventBase* gameEvent = _events ? _events->GetHighestPriorityEvent([scoreUid](GameEventBase& candidate) {
        return IsScoreIconEventFor(scoreUid, candidate);
    })
                                             : nullptr;
    // Here the event with the highest priority decides alone: if it has no resources the answer is
    // nullopt, and no other event is tried.
    if (!gameEvent || gameEvent->HasNoResources()) return std::nullopt;
    return EventSprite{gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForLastAddedScore()};
}

std::optional<EventSprite> EventScores::MilestoneScoreIcon() const {
    const GameEventBase* gameEvent = Active(std::nullopt);
    if (!gameEvent) return std::nullopt;
    return EventSprite{gameEvent->Uid(), gameEvent->GetScoreIconSpriteNameForCurrentMilestone()};
}

// An active event without points yet yields 0, while nullopt means that no active event may show
// in this screen. Callers must keep the two apart.
std::optional<int> EventScores::ActiveScoreInScreen(ScreenType screen) const {
    const GameEventBase* gameEvent = _events ? _events->GetHighestPriorityEvent([screen](GameEventBase& candidate) {
        return candidate.Status() == GameEventStatus::Active && candidate.CanShowInScreen(screen);
    })
                                             : nullptr;
    if (!gameEvent) return std::nullopt;
    return gameEvent->CurrentScore();
}

std::optional<int> EventScores::ActiveScore(std::optional<GameEventGameplayType> kind) const {
    const GameEventBase* gameEvent = Active(kind);
    if (!gameEvent) return std::nullopt;
    return gameEvent->CurrentScore();
}

void EventScores::ClearScoreToShow(std::optional<GameEventGameplayType> kind) {
    if (GameEventBase* gameEvent = Active(kind)) gameEvent->ClearLastAddedScoreToShow();
}

// True means that an active event was found and handed the amount; AddScore returns nothing, so
// the result does not tell whether the event counted it.
bool EventScores::AddScore(std::optional<GameEventGameplayType> kind, int amount) {
    GameEventBase* gameEvent = Active(kind);
    if (!gameEvent) return false;
    gameEvent->AddScore(amount);
    // The submission has to follow AddScore, or it would go out without the new points. Only
    // casual competitions that have a leaderboard submit here.
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent);
        competition && competition->SpecialType() == SpecialCompetitionEventType::Casual &&
        competition->EventLeaderboard())
        competition->EventLeaderboard()->SubmitCurrentScore(nullptr);
    return true;
}

GameEventGameplayType EventScores::SideMapEventType() const {
    const GameEventBase* gameEvent = SideMapEvent();
    return gameEvent ? gameEvent->GameplayType() : GameEventGameplayType::None;
}

std::optional<int> EventScores::SideMapScore() const {
    const GameEventBase* gameEvent = SideMapEvent();
    if (!gameEvent) return std::nullopt;
    return gameEvent->CurrentScore();
}

void EventScores::ClearSideMapScoreToShow() {
    if (GameEventBase* gameEvent = SideMapEvent()) gameEvent->ClearLastAddedScoreToShow();
}

// Without a side map event the countdown is left uninitialized, just as the caller passed it.
void EventScores::StartSideMapCountdown(ClockCountdownText& countdown, ILocalizationManager& localization) {
    GameEventBase* gameEvent = SideMapEvent();
    if (!gameEvent) return;
    countdown.Init(localization, gameEvent,
                   [gameEvent](const std::string& argument) { return gameEvent->GetTimeLeft(argument); });
}

void EventScores::ShowSideMapLeaderboard() {
    // A dynamic_cast of null gives null, so a missing manager, a missing event and a side map
    // event of another kind all end here. Inside the branch _events is therefore known to be set.
    if (auto* competition = dynamic_cast<CompetitionGameEvent*>(SideMapEvent()))
        _events->ShowLeaderboardModal(*competition, ShowMode::Delayed);
}

bool EventScores::IsWeeklyTournamentOpen() const {
    const auto* weekly =
        _events ? dynamic_cast<CompetitionGameEvent*>(_events->FindGameEventByUid("weeklyleaderboard")) : nullptr;
    // Only the schedule is asked, not the saved status, so the tournament can count as open before
    // its event has been launched.
    return weekly && weekly->ActiveTimeNow();
}

bool EventScores::AddWeeklyTrophies(int trophies) {
    // The short circuit matters: when fewer than one trophy is reported as added, nothing is
    // submitted and the result is false.
    return _leaderboards->TryAddWeeklyTrophy(trophies) >= 1 && _leaderboards->TrySubmitToWeeklyLeaderboard({});
}

void EventScores::ShowLeaderboards() {
    if (_leaderboards)
        _leaderboards->ShowLeaderboard(LeaderboardFilter::PlayersCountry, ShowMode::Delayed, ModalsTags::Social);
}

}  // namespace QFN
