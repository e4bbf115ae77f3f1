/*
 * Runs an event whose milestones lie end to end on one running score, each with a target to
 * collect and a reward. The constructor turns the configured goals into start scores and a total,
 * and the index, room and reached lookups work from those numbers. AddScore raises the score
 * within the current target and marks the event accomplished at the total. Payment is tracked
 * apart from the score: MarkMilestonePaid raises a saved count, and the claim follows once the
 * event is accomplished and every milestone is paid.
 */
#include "liveops/events/CollectionGameEvent.h"

#include "base/Strings.h"
#include "core/localization/ILocalizationManager.h"
#include "liveops/events/CompletionGameEvent.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// Keys must be lower case, because the milestone constructor lowers the configured name before it
// is looked up. A name that is not listed results in MilestoneTarget::None.
const OrderedMap<std::string, MilestoneTarget>& TargetMapping() {
    static const OrderedMap<std::string, MilestoneTarget> mapping = {{"red", MilestoneTarget::Red},
                                                                     {"green", MilestoneTarget::Green},
                                                                     {"blue", MilestoneTarget::Blue},
                                                                     {"purple", MilestoneTarget::Purple},
                                                                     {"yellow", MilestoneTarget::Yellow},
                                                                     {"white", MilestoneTarget::White},
                                                                     {"bomb", MilestoneTarget::Bomb},
                                                                     {"colorbomb", MilestoneTarget::ColorBomb},
                                                                     {"linebreaker", MilestoneTarget::LineBreaker}};
    return mapping;
}

int ParseCount(std::string_view text, std::string_view eventUid) {
    int count = 0;
    const std::string_view trimmed = Trim(text);
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), count);
    // The whole trimmed text must be a number: " 20 " gives 20, while "20x" and an empty text are
    // logged and give 0.
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) {
        BDebug::LogError(LogCat::General, "Milestone goal '{}' of game event {} is not a count", text, eventUid);
        return 0;
    }
    return count;
}

}  // namespace

// "Red = 20" gives goal 20 and name "red". A plain "20" has no name of its own and takes the
// inherited one.
CollectionMilestone::CollectionMilestone(int startScore, std::string_view goalText, std::string_view inheritedName,
                                         std::string_view rewardText)
    : StartScore(startScore) {
    const std::vector<std::string_view> parts = Split(goalText, '=');
    if (parts.size() >= 2) {
        Goal = ParseCount(parts[1], goalText);
        GoalName = ToLower(Trim(parts[0]));
    } else {
        Goal = ParseCount(goalText, goalText);
        GoalName = inheritedName;
    }
    SetReward(rewardText);
}

// Stands in when an event has no milestones, so that Milestone can still return a reference that
// stays valid.
const CollectionMilestone& CollectionMilestone::Default() {
    static const CollectionMilestone milestone = [] {
        CollectionMilestone value;
        value.Goal = 100;
        value.GoalName = "red";
        value.RewardUid = "lif_inf";
        value.RewardNumber = 15;
        return value;
    }();
    return milestone;
}

MilestoneTarget CollectionMilestone::GetMilestoneTarget() const {
    return TargetMapping().GetOr(GoalName, MilestoneTarget::None);
}

CollectionGameEvent::CollectionGameEvent(Config eventConfig, IContext& context,
                                         IGlobalGameEventDataProvider& dataProvider,
                                         IGlobalGameEventChangesNotifier& changeNotifier)
    : GameEventBase(std::move(eventConfig), context, dataProvider, changeNotifier) {
    std::string name;
    // Each milestone starts where the previous one ends, and its name passes on to the next. Goals
    // "red=10", "15" and "blue=5" start at 0, 10 and 25, total 30, and the second one is red as
    // well. The list is read from the base's EventConfig because the parameter was moved from.
    for (const PBConfig::DailyMilestoneConfig& config : EventConfig->DailyMilestoneConfigs) {
        const CollectionMilestone& milestone =
            _milestones.emplace_back(_totalMilestoneScores, config.Goal, name, config.Reward);
        name = milestone.GoalName;
        _totalMilestoneScores += milestone.Goal;
    }
    Score().Goal = _totalMilestoneScores;
    using enum GameEventStatus;
    Claims().Add({.From = Accomplished, .To = AccomplishedAndAllMiletonesCollected, .Accomplishes = true});
    Claims().AddRelease(Failed);
    Claims().AddRelease(AccomplishedAndAllMiletonesCollected, EventClaims::ReleaseWhen::OnceWindowClosed);
    Claims().WonIn({Accomplished, AccomplishedWanderfeedViewed, AccomplishmentRewardCollected});
}

// The paid count is fixed before the score moves. Its fallback for old saves derives from score
// and status, so taking it afterwards would count milestones reached by this very call as already
// paid.
void CollectionGameEvent::AddScore(int delta) {
    if (!IsTakingScore()) return;
    // From here on the paid milestones are counted, not read from the status.
    if (!State->PaidMilestones) State->PaidMilestones = PaidMilestones();
    const int before = State->CurrentScore;
    // Score beyond the current target is dropped, not carried over. With red up to 25 and blue
    // after it, adding 30 at score 8 stops at 25. A delta below 1 leaves the score as it is.
    if (delta >= 1) State->CurrentScore = before + std::min(delta, RoomForCurrentTarget());
    // Records what was really added, which can be less than delta.
    State->LastAddedScoreDelta = State->CurrentScore - before;
    if (State->CurrentScore >= _totalMilestoneScores) {
        State->Status = static_cast<int>(GameEventStatus::Accomplished);
        State->CurrentScore = _totalMilestoneScores;
    }
    if (delta > 0) LastAddedScoreToShow = State->CurrentScore - before;
}

std::string CollectionGameEvent::GetStartNotificationTitle() const {
    return Localize(std::string(NotificationTitleLoc));
}

std::string CollectionGameEvent::GetStartNotificationMessage() const {
    return Localize(std::string(NotificationMessageLoc));
}

// A score on a boundary belongs to the milestone that begins there: with starts 0, 10 and 25,
// score 9 gives 0 and score 10 gives 1. At the total it stays on the last one, and an empty list
// gives 0.
int CollectionGameEvent::GetMilestoneIndexForScore(int score) const {
    int index = 0;
    for (int i = 0; i < std::ssize(_milestones); ++i)
        if (_milestones[i].StartScore <= score) index = i;
    return index;
}

// Neighbouring milestones with the same target count as one stretch. With red at 0 to 10 and 10 to
// 25, then blue, score 8 leaves room for 17, not 2.
int CollectionGameEvent::RoomForCurrentTarget() const {
    if (_milestones.empty()) return std::max(0, _totalMilestoneScores - CurrentScore());
    int last = GetCurrentMilestoneIndex();
    const MilestoneTarget target = _milestones[last].GetMilestoneTarget();
    while (last + 1 < std::ssize(_milestones) && _milestones[last + 1].GetMilestoneTarget() == target) ++last;
    const CollectionMilestone& end = _milestones[last];
    return std::max(0, std::min(end.StartScore + end.Goal, _totalMilestoneScores) - CurrentScore());
}

// Counts milestones whose end has been reached, so at score 10 with ends 10, 25 and 30 the result
// is 1.
int CollectionGameEvent::ReachedMilestones() const {
    const int score = CurrentScore();
    return static_cast<int>(std::ranges::count_if(_milestones, [score](const CollectionMilestone& milestone) {
        return milestone.StartScore + milestone.Goal <= score;
    }));
}

int CollectionGameEvent::PaidMilestones() const {
    if (!State) return 0;
    // The saved count is held within the present list, as the configuration may have fewer
    // milestones than when it was saved.
    if (State->PaidMilestones) return std::clamp(*State->PaidMilestones, 0, static_cast<int>(_milestones.size()));
    // A save from before the count: a running event had paid what it reached, and a claimed one all; an accomplished
    // one had paid none of its last level's milestones, of which the last surely was one.
    switch (Status()) {
        case GameEventStatus::Active: return ReachedMilestones();
        case GameEventStatus::Accomplished: return std::max(0, static_cast<int>(_milestones.size()) - 1);
        default: return static_cast<int>(_milestones.size());
    }
}

// The count neither falls nor passes what the score has reached: index 4 with two milestones
// reached gives 2. Marking an index also counts the ones before it as paid.
void CollectionGameEvent::MarkMilestonePaid(int index) {
    if (!State) return;
    State->PaidMilestones = std::max(PaidMilestones(), std::min(index + 1, ReachedMilestones()));
    ClaimIfAllPaid();
}

void CollectionGameEvent::ClaimIfAllPaid() {
    // Both conditions matter: paying during a running event must not claim it, and an accomplished
    // event waits until its last milestone is paid.
    if (Status() == GameEventStatus::Accomplished && PaidMilestones() >= std::ssize(_milestones))
        std::ignore = ClaimReward();
}

// Also 0 for an empty list, so the result alone does not prove that a milestone exists.
int CollectionGameEvent::GetLastMilestoneIndex() const { return std::max(0, static_cast<int>(_milestones.size()) - 1); }

// Out-of-range indices are clamped to the first or last milestone, so callers need no range test
// of their own.
const CollectionMilestone& CollectionGameEvent::Milestone(int index) const {
    if (_milestones.empty()) return CollectionMilestone::Default();
    return _milestones[std::clamp(index, 0, GetLastMilestoneIndex())];
}

const CollectionMilestone* CollectionGameEvent::GetLastMilestone() const {
    return _milestones.empty() ? nullptr : &_milestones.back();
}

int CollectionGameEvent::GetGoalToNextMilestone() const {
    const CollectionMilestone& milestone = Milestone(GetCurrentMilestoneIndex());
    // One less than the points to the milestone's end: at score 12 with the end at 25 the result
    // is 12. It does not go below zero.
    return std::max(0, milestone.Goal + milestone.StartScore - CurrentScore() - 1);
}

std::string CollectionGameEvent::GetScoreIconSpriteNameForCurrentMilestone() const {
    return "target_" + Milestone(GetCurrentMilestoneIndex()).GoalName;
}

std::string CollectionGameEvent::GetScoreIconSpriteNameForLastAddedScore() const {
    return "target_" + Milestone(GetPreviousMilestoneIndex()).GoalName;
}

MilestoneTarget CollectionGameEvent::GetCurrentMilestoneTarget() const {
    return Milestone(GetCurrentMilestoneIndex()).GetMilestoneTarget();
}

GameEventCurrencyFlowData CollectionGameEvent::GetCurrencyFlowAnalyticsData(int milestoneIndex) const {
    return {"game_events", CollectionGameEventExtensions::ToFamilyName(Milestone(milestoneIndex).GetMilestoneTarget()),
            MilestoneAnalyticsItem(milestoneIndex, GetLastMilestoneIndex())};
}

MilestoneTarget CollectionGameEvent::FromTileSpeciality(Match3::TileSpeciality tileSpeciality) {
    using enum Match3::TileSpeciality;
    switch (tileSpeciality) {
        case RowBreaker:
        case ColumnBreaker: return MilestoneTarget::LineBreaker;
        case Bomb: return MilestoneTarget::Bomb;
        case ColorBomb: return MilestoneTarget::ColorBomb;
        case Propeller: return MilestoneTarget::Propeller;
        default: return MilestoneTarget::None;
    }
}

namespace CollectionGameEventExtensions {

// Relies on the colours being declared in one unbroken run from Red to White; reordering the
// enumeration changes the result. IsGoalPowerup below depends on the order from Bomb to
// LineBreaker in the same way.
bool IsGoalColorTile(MilestoneTarget target) {
    return target >= MilestoneTarget::Red && target <= MilestoneTarget::White;
}

bool IsGoalPowerup(MilestoneTarget target) {
    return target >= MilestoneTarget::Bomb && target <= MilestoneTarget::LineBreaker;
}

// Only the six colours have a tile kind; power-up targets and None give TileKinds::None.
Match3::TileKinds ToTileKind(MilestoneTarget target) {
    using Match3::TileKinds;
    switch (target) {
        case MilestoneTarget::Red: return TileKinds::Red;
        case MilestoneTarget::Green: return TileKinds::Green;
        case MilestoneTarget::Blue: return TileKinds::Blue;
        case MilestoneTarget::Purple: return TileKinds::Purple;
        case MilestoneTarget::Yellow: return TileKinds::Yellow;
        case MilestoneTarget::White: return TileKinds::White;
        default: return TileKinds::None;
    }
}

// Whatever is not a colour falls into the second family, including None from an unknown goal name.
std::string ToFamilyName(MilestoneTarget target) { return IsGoalColorTile(target) ? "color_party" : "bombastic"; }

}  // namespace CollectionGameEventExtensions
}  // namespace QFN
