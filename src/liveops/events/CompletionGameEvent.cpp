/*
 * Runs an event whose score goal is split into ten equal steps, with dialogs and jigsaw pieces
 * attached to the configured milestones. The constructor hands the goal and the claim rules to
 * `Score()` and `Claims()`, which the base reads. `AddScore` then raises the stored score up to
 * the goal and marks the event accomplished. `MarkWanderfeedViewed` makes the further move to the
 * status from which the victory reward can be claimed. The narrative and jigsaw queries store no
 * progress of their own; they work it out from the current status and score.
 */
#include "liveops/events/CompletionGameEvent.h"

#include "core/localization/ILocalizationManager.h"
#include "log/BDebug.h"

namespace QFN {

// `goal` is the length of this one milestone, not a running total: one that starts at 40 reports a
// relative score of 5 when the event's total is 45.
CompletionMilestone::CompletionMilestone(int startScore, int goal, std::string_view rewardText)
    : _startScore(startScore), _goal(goal) {
    SetReward(rewardText);
}

CompletionGameEvent::CompletionGameEvent(Config eventConfig, IContext& context,
                                         IGlobalGameEventDataProvider& dataProvider,
                                         IGlobalGameEventChangesNotifier& changeNotifier)
    : GameEventBase(std::move(eventConfig), context, dataProvider, changeNotifier) {
    // Both rewards are parsed before the claims are set up, since the claims copy them and
    // `HasFailureReward` decides the release rule below.
    _victoryReward = RewardsUtility::RewardStringToDict(EventConfig->VictoryReward);
    _failureReward = RewardsUtility::RewardStringToDict(EventConfig->FailureReward);
    const int goal = ScoreGoal();
    // A stored score may exceed the configured goal. With 120 stored and a goal of 100 it is cut
    // to 100, and an event still active becomes accomplished; other statuses are kept.
    if (State && Status() != GameEventStatus::Missing && State->CurrentScore > goal) {
        State->CurrentScore = goal;
        if (Status() == GameEventStatus::Active) State->Status = static_cast<int>(GameEventStatus::Accomplished);
    }
    // Both goal checks only log and construction goes on, so the methods below guard against a
    // zero goal or milestone length themselves.
    if (goal < 1)
        BDebug::LogError(LogCat::General, "Negative or zero event score goal is not allowed, event {}", Uid());
    // The milestone length is an integer division: a goal of 105 gives steps of 10, which add up
    // to only 100.
    if (goal % MilestonesCountConst != 0)
        BDebug::LogError(LogCat::General, "Event score goal not even to {} is not allowed, event {}",
                         MilestonesCountConst, Uid());
    Score().Goal = goal;
    Score().GoalRequired = true;
    using enum GameEventStatus;
    Claims().Add({.From = Failed, .To = FailureRewardCollected, .Reward = _failureReward});
    // `Accomplished` has no claim of its own; the victory reward can be claimed only after
    // `MarkWanderfeedViewed` has moved the status on.
    Claims().Add({.From = AccomplishedWanderfeedViewed,
                  .To = AccomplishmentRewardCollected,
                  .Reward = _victoryReward,
                  .Accomplishes = true});
    // A run that missed its goal waits, with its pop-up, for the failure reward to be taken, unless it has none; one
    // left unclaimed gives way to the next run.
    using When = EventClaims::ReleaseWhen;
    Claims().AddRelease(Failed, HasFailureReward() ? When::OnceNextWindowOpens : When::AtOnce);
    Claims().AddRelease(FailureRewardCollected);
    // The record of a collected win stays until its window closes, while that of a collected
    // failure reward may go at the next state step.
    Claims().AddRelease(AccomplishmentRewardCollected, When::OnceWindowClosed);
    Claims().WonIn({Accomplished, AccomplishedWanderfeedViewed, AccomplishmentRewardCollected});
    // Each configured milestone starts where the one before it ends: a goal of 200 gives a length
    // of 20, so the third starts at 40.
    const int length = MilestoneLength();
    for (size_t i = 0; i < EventConfig->MilestoneConfigs.size(); ++i)
        _milestones.emplace_back(static_cast<int>(i) * length, length, EventConfig->MilestoneConfigs[i].Reward);
}

float CompletionGameEvent::ProgressRatio() const {
    if (ScoreGoal() == 0) return 0;
    return std::clamp(static_cast<float>(CurrentScore()) / static_cast<float>(ScoreGoal()), 0.0f, 1.0f);
}

// Not clamped, unlike `ProgressRatio`, so the result can lie outside 0 to 1.
float CompletionGameEvent::ProgressRatioLastDelta() const {
    if (ScoreGoal() == 0) return 0;
    return static_cast<float>(LastAddedScoreDelta()) / static_cast<float>(ScoreGoal());
}

// Rounds down: with a length of 10, a score of 45 is in milestone 4. A score at the goal gives 10,
// one past the last index, so callers must clamp the result or handle it.
int CompletionGameEvent::GetMilestoneIndexForScore(int score) const {
    const int length = MilestoneLength();
    // The length is 0 for any goal below ten, and dividing by it must be avoided.
    if (length == 0) {
        BDebug::LogError(LogCat::General, "EventConfig.EventScoreGoal of {} is 0. Can't provide milestone progress",
                         Uid());
        return 0;
    }
    return score / length;
}

const IGameEventMilestone& CompletionGameEvent::GetMilestoneByIndex(int index) const {
    // Static because the method returns a reference, which must outlive the call.
    static const CompletionMilestone empty(0, 0, "");
    if (_milestones.empty()) return empty;
    // The index is held within both the ten steps and the milestones really configured: with three
    // configured, index 7 gives the last, index 2.
    return _milestones[std::clamp(index, 0,
                                  std::min(GetLastMilestoneIndex(), static_cast<int>(_milestones.size()) - 1))];
}

const PBConfig::MilestoneConfig* CompletionGameEvent::CurrentMilestoneConfig() const {
    const auto& configs = EventConfig->MilestoneConfigs;
    if (configs.empty()) {
        BDebug::LogError(LogCat::General, "Milestones list is null for game event {}", Uid());
        return nullptr;
    }
    const int length = MilestoneLength();
    // At the goal the division gives 10, so the cap keeps the last milestone current. A zero
    // length falls back to the first.
    const int index = length == 0 ? 0 : std::min(CurrentScore() / length, static_cast<int>(configs.size()) - 1);
    // Division truncates towards zero, so only a score a full milestone length or more below zero
    // gets here.
    if (index < 0) {
        BDebug::LogError(LogCat::General, "Index out of milestones list range for game event {}", Uid());
        return nullptr;
    }
    return &configs[index];
}

std::pair<std::string, std::string> CompletionGameEvent::CurrentNarrativeIds() const {
    using enum GameEventStatus;
    const GameEventStatus status = Status();
    // Once the event is failed, viewed or collected there is no milestone dialog left.
    // `Accomplished` is not in this list, so the last milestone's dialogs are still given then.
    // The check for an empty list also protects the `front()` call below.
    if (!State || status == Failed || status == AccomplishedWanderfeedViewed ||
        status == AccomplishmentRewardCollected || status == FailureRewardCollected ||
        EventConfig->MilestoneConfigs.empty())
        return {};
    // A run that has just started takes the first milestone's dialogs whatever its score.
    const PBConfig::MilestoneConfig* config =
        State->JustStarted ? &EventConfig->MilestoneConfigs.front() : CurrentMilestoneConfig();
    if (!config) return {};
    return {config->PrecedingNarrativeDialogId, config->FollowingNarrativeDialogId};
}

bool CompletionGameEvent::WaitingToShowResult() const {
    const GameEventStatus status = Status();
    return status == GameEventStatus::Accomplished || status == GameEventStatus::AccomplishedWanderfeedViewed ||
           WaitingToBeNotified();
}

bool CompletionGameEvent::IsReadyToCollect() const { return Status() == GameEventStatus::AccomplishedWanderfeedViewed; }

// Every status but `AccomplishmentRewardCollected` gives the failure id, even an accomplished one,
// so ask for it after the claim has moved the status.
std::string CompletionGameEvent::GetCurrentRewardFollowingNarrativeId() const {
    return Status() == GameEventStatus::AccomplishmentRewardCollected ? EventConfig->SuccessFinalNarrativeId
                                                                      : EventConfig->FailureFinalNarrativeId;
}

GameEventRewardLocParams CompletionGameEvent::GetCurrentRewardLocalizationParams() const {
    using enum GameEventStatus;
    const GameEventStatus status = Status();
    if (status == Accomplished || status == AccomplishedWanderfeedViewed || status == AccomplishmentRewardCollected)
        return {.TitleLocKey = std::string(VictoryRewardTitleLocKey), .LocParams = {ShortNameText()}};
    return {.HeaderLocKey = std::string(LossRewardHeaderLocKey), .TitleLocKey = std::string(LossRewardTitleLocKey)};
}

void CompletionGameEvent::AddScore(int delta) {
    // Cleared before the early return, so a call that is turned away leaves no old gain to show.
    LastAddedScoreToShow = 0;
    if (!IsTakingScore()) return;
    const int goal = ScoreGoal();
    const int before = State->CurrentScore;
    if (before < goal && delta > 0) {
        State->CurrentScore = before + delta;
        State->LastAddedScoreDelta = delta;
        // Compares the milestone before and after the gain: with a length of 10, going from 18 to
        // 23 moves from 1 to 2. The new score must be stored first, because
        // `CurrentMilestoneConfig` works from it. A flag already set is left alone, so a milestone
        // without pieces can't clear a notice still pending. If one gain passes several
        // milestones, only the one landed on is checked for pieces.
        if (GetMilestoneIndexForScore(before) < GetMilestoneIndexForScore(State->CurrentScore) &&
            !State->WaittingToBeNotified) {
            const PBConfig::MilestoneConfig* config = CurrentMilestoneConfig();
            State->WaittingToBeNotified = config && !config->JigsawPiecesCoords.empty();
        }
    } else {
        // Reached when the goal was already met or the delta is not positive; the score stays as
        // it was.
        State->LastAddedScoreDelta = 0;
    }
    // The cap comes after the milestone check and before the shown gain is worked out. With a goal
    // of 100, 95 plus 10 is stored as 100 and shown as 5, while `LastAddedScoreDelta` keeps the
    // full 10.
    if (State->CurrentScore >= goal) {
        State->Status = static_cast<int>(GameEventStatus::Accomplished);
        State->CurrentScore = goal;
    }
    if (delta > 0) LastAddedScoreToShow = State->CurrentScore - before;
}

bool CompletionGameEvent::HasFailureReward() const {
    return _failureReward && RewardsUtility::IsRewardValid(*_failureReward);
}

void CompletionGameEvent::HandleExpiration() {
    if (State && Status() == GameEventStatus::Failed && HasFailureReward()) State->WaittingToBeNotified = true;
}

// Sets the notice whether or not the new score's milestone has pieces, unlike `AddScore`.
void CompletionGameEvent::DebugSetScore(int score) {
    GameEventBase::DebugSetScore(score);
    if (State) State->WaittingToBeNotified = true;
}

// Does nothing in any other status, so repeated calls can't pull a collected event back to a
// claimable one.
void CompletionGameEvent::MarkWanderfeedViewed() {
    if (Status() == GameEventStatus::Accomplished)
        State->Status = static_cast<int>(GameEventStatus::AccomplishedWanderfeedViewed);
}

OrderedMap<std::string, std::string> CompletionGameEvent::GetDialogueSpecialParams() {
    if (!State) return {};
    // Built on the first call that has a state, then reused. Callers get a copy, so their changes
    // don't reach the cached map.
    if (!_dialogueSpecialParams) _dialogueSpecialParams.emplace()["EventUid"] = Uid();
    return *_dialogueSpecialParams;
}

std::string CompletionGameEvent::GetStartNotificationTitle() const {
    return Localize(std::string(NotificationTitleLoc));
}

std::string CompletionGameEvent::GetStartNotificationMessage() const {
    return Localization().getLocalizedTextWithArgs(NotificationMessageLoc, ShortNameText());
}

GameEventCurrencyFlowData CompletionGameEvent::GetCurrencyFlowAnalyticsData() const {
    const int index = GetCurrentMilestoneIndex();
    return {"game_events", Uid(), MilestoneAnalyticsItem(index, MilestonesCountConst)};
}

GameEventCurrencyFlowData CompletionGameEvent::GetCurrencyFlowAnalyticsData(int milestoneIndex) const {
    return {"game_events", Uid(), MilestoneAnalyticsItem(milestoneIndex, GetLastMilestoneIndex())};
}

// Counts list entries, so a point listed under two milestones counts twice.
int CompletionGameEvent::JigsawPiecesCount() const {
    int count = 0;
    for (const auto& config : EventConfig->MilestoneConfigs)
        count += static_cast<int>(config.JigsawPiecesCoords.size());
    return count;
}

CompletionGameEvent::JigsawCoordState CompletionGameEvent::GetJigsawCoordState() const {
    JigsawCoordState state;
    const auto& configs = EventConfig->MilestoneConfigs;
    const auto append = [](std::vector<PBConfig::Point>& to, const PBConfig::MilestoneConfig& config) {
        to.insert(to.end(), config.JigsawPiecesCoords.begin(), config.JigsawPiecesCoords.end());
    };
    // A viewed event shows the whole picture with nothing newly revealed, whatever its score.
    if (Status() == GameEventStatus::AccomplishedWanderfeedViewed) {
        for (const auto& config : configs) append(state.Previous, config);
        return state;
    }
    if (configs.empty()) {
        BDebug::LogError(LogCat::General, "Milestones list is null for game event {}", Uid());
        return state;
    }
    const int index = GetMilestoneIndexForScore(CurrentScore());
    const int count = static_cast<int>(configs.size());
    // The first milestone's pieces are there from the start, so they count as shown and not as
    // newly revealed.
    if (index == 0) {
        append(state.Previous, configs.front());
    } else if (index > 0 && index < count) {
        // Reaching a milestone reveals its own pieces: with a length of 10 and a score of 25,
        // milestones 0 and 1 are already shown and those of 2 are new.
        for (int i = 0; i < index; ++i) append(state.Previous, configs[i]);
        append(state.Current, configs[index]);
    } else if (index >= count) {
        // At its goal the picture is whole; the wins that follow reveal nothing more.
        for (const auto& config : configs) append(state.Previous, config);
    } else {
        BDebug::LogError(LogCat::General, "Index out of milestones list range for game event {}", Uid());
    }
    return state;
}

}  // namespace QFN
