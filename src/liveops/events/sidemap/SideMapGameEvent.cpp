/*
 * Runs the side-map kind of competition and the mayor kind built on it. The round number in State
 * picks a level, first in configured order and then in a repeatable drawn order, and the level's
 * state is made on first use and dropped when the round is completed. Score gains go into State,
 * may be submitted at once, and mark the held standings stale. After the end, claiming and release
 * depend on State and the leaderboard together. The mayor kind also fetches the front entry of the
 * last leaderboard, with a flag that holds back repeated requests.
 */
#include "liveops/events/sidemap/SideMapGameEvent.h"

#include <random>

#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "liveops/events/GameEventSettings.h"
#include "log/BDebug.h"
#include "net/commands/SocialCommands.h"

namespace QFN {
namespace {

using enum GameEventStatus;

/// 1 on the first of January.
int DayOfYear(DateTime time) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    // The difference is 0 on January 1, hence the added 1: February 1 gives 31 + 1 = 32.
    return static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
}

}  // namespace

// The base constructor has taken over eventConfig by the time the members are set, so they read
// the EventConfig kept by the base and not the moved-from parameter.
SideMapGameEvent::SideMapGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                                   IGlobalGameEventChangesNotifier& changeNotifier)
    : CompetitionGameEvent(std::move(eventConfig), context, dataProvider, changeNotifier),
      _resourceManager(context.Link<IGameEventResourceManager>()),
      _levelsConfigName(EventConfig->LevelsConfigName) {
    Score().Worth = EventScore::LevelWorth::One;
}

SideMapGameEvent::~SideMapGameEvent() = default;

bool SideMapGameEvent::CanShowInScreen(ScreenType screenType) const {
    return screenType == ScreenType::SideMapLevelScreen || screenType == ScreenType::SideMapScreen;
}

std::string SideMapGameEvent::GetStartNotificationTitle() const { return Localize(std::string(NOTIFY_TITLE_LOC)); }

std::string SideMapGameEvent::GetStartNotificationMessage() const { return Localize(std::string(NOTIFY_MESSAGE_LOC)); }

std::vector<SideMapLevelConfig> SideMapGameEvent::GetLevels() const {
    // A missing resource manager, missing settings and settings of another type all end as null
    // here and give an empty list.
    const auto settings = std::dynamic_pointer_cast<const EndGameEventSettings>(
        _resourceManager ? _resourceManager->GetSettings(Uid()) : nullptr);
    if (!settings) return {};
    // A config found by name wins over the seasonal rotation.
    if (const SideMapLevelsConfig* named = settings->GetLevelConfig(_levelsConfigName)) return named->Levels;
    // Also protects the remainder below from a division by zero.
    if (settings->LevelsConfigs.empty()) return {};
    // The list turns over every season of the event's length.
    const int duration = Duration();
    // A duration of 0 falls back to season 0 instead of dividing by it. With a duration of 7 and a
    // start on February 1, 32 / 7 gives season 4, and with three lists 4 % 3 = 1 takes the second.
    const int season = duration > 0 ? DayOfYear(GetLastStartTime()) / duration : 0;
    return settings->LevelsConfigs[season % settings->LevelsConfigs.size()].Levels;
}

const std::vector<int>& SideMapGameEvent::LevelIndexes(int levelsCount) {
    // The order is drawn at the first call with a positive count and kept from then on.
    if (!_levelIndexes.empty() || levelsCount <= 0) return _levelIndexes;
    int seed = 0;
    // The shifted month lies above the bits of the year and still fits an int, since 12 << 27 is
    // 1610612736. Events that start in the same month get the same seed, and those without an
    // absolute start use 0.
    if (const auto& start = EventConfig->AbsoluteStartTime) seed = start->Year ^ (start->Month << 27);
    // The standard fixes this engine's sequence, so every device draws the same order.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
    const auto draw = [&] {
        // Gives a step from 1 to levelsCount - 1, so with several levels a step never lands on the
        // level it left. A single level is handled apart, because the remainder would divide by 0.
        return levelsCount == 1 ? 1 : 1 + static_cast<int>(generator() % static_cast<unsigned>(levelsCount - 1));
    };
    int step = draw();
    // The configured pass ends on the last level, so starting from it keeps the first drawn level
    // from repeating that one.
    int previous = levelsCount - 1;
    _levelIndexes.resize(LevelOrderRepeats * levelsCount);
    for (int i = 0; i < std::ssize(_levelIndexes); ++i) {
        _levelIndexes[i] = (step + previous) % levelsCount;
        // The new step takes effect from the next entry. With 5 levels and steps 2 and 3, the
        // first entry is (2 + 4) % 5 = 1, and then 4, 2, 0, 3 follow.
        if (i % levelsCount == 0) step = draw();
        previous = _levelIndexes[i];
    }
    return _levelIndexes;
}

std::string SideMapGameEvent::CurrentLevel() {
    const std::vector<SideMapLevelConfig> levels = GetLevels();
    const int count = static_cast<int>(levels.size());
    if (count == 0) return {};
    const int round = CurrentRound();
    if (round < count) return levels[round].LevelUid;
    const std::vector<int>& order = LevelIndexes(count);
    // Rounds after the configured pass index the drawn order from 0 and wrap at its end: with 5
    // levels, round 7 reads order[2].
    return levels[order[(round - count) % order.size()]].LevelUid;
}

const LevelStatePtr& SideMapGameEvent::CurrentLevelState() {
    // The level is fixed when the state is created. CompleteRound has to drop the state, or the
    // next round would go on with the old level.
    if (!_currentLevelState) {
        _currentLevelState = std::make_shared<PBGame::LevelState>();
        _currentLevelState->SourceUid = CurrentLevel();
    }
    return _currentLevelState;
}

void SideMapGameEvent::CompleteRound() {
    if (!State) return BDebug::LogError(LogCat::Events, "Trying to add round to not active event {}", Uid());
    // Only a missing State stops the call; with another status the error is logged and the round
    // still counts.
    if (Status() != Active) BDebug::LogError(LogCat::Events, "Trying to add round to not active event {}", Uid());
    _currentLevelState.reset();
    ++State->CurrentRound;
    State->CurrentRoundAttempt = 0;
}

void SideMapGameEvent::AddScore(int delta) {
    if (!State) return BDebug::LogError(LogCat::Events, "Trying to add score to not active event {}", Uid());
    if (Status() != Active) BDebug::LogError(LogCat::Events, "Trying to add score to not active event {}", Uid());
    const int before = State->CurrentScore;
    // A delta below 1 leaves the score alone and records a change of 0. From a score of 10, a
    // delta of 3 gives 13 and a recorded 3, while -2 leaves 10.
    if (delta >= 1) {
        State->CurrentScore += delta;
        LastAddedScoreToShow = delta;
    }
    State->LastAddedScoreDelta = State->CurrentScore - before;
    // The total in State must be raised first, because the submit call is given no score.
    if (delta > 0 && ShouldAutoSubmit() && EventLeaderboard()) EventLeaderboard()->SubmitCurrentScore({});
    MarkRemoteDataStale();
}

void SideMapGameEvent::DebugSetScore(int score) {
    if (!State) return;
    // Forces the event back to Active whatever its status was, so a score can be set on a finished
    // season too.
    State->Status = static_cast<int>(Active);
    State->CurrentScore = score;
    State->LastAddedScoreDelta = 0;
    if (score > 0 && ShouldAutoSubmit() && EventLeaderboard()) EventLeaderboard()->SubmitCurrentScore({});
    SetLastScoreShownInCurrentLeague(-1);
    MarkRemoteDataStale();
}

std::optional<GameEventReward> SideMapGameEvent::ClaimReward() {
    if (Status() != Ended) {
        BDebug::LogError(LogCat::General, "Can not claim game event {} reward in status {}", Uid(), Status());
        return std::nullopt;
    }
    std::optional<GameEventReward> reward;
    // Payment needs both the info shown and a score above 0. Otherwise the claim still closes the
    // season, but pays nothing and does not notify the listener.
    if (InfoAlreadyShown() && CurrentScore() > 0 && EventLeaderboard()) {
        reward = EventLeaderboard()->GetOwnEndReward();
        ChangeNotifier().OnAccomplishClaim(*this);
    }
    // Set whether or not something was paid, so that the season does not stay open for another
    // claim.
    State->Status = static_cast<int>(EndRewardCollected);
    return reward;
}

bool SideMapGameEvent::IsReadyToRelease() const {
    if (State && Status() == Ended) {
        // A player who never saw the introduction has no result to be shown, so the event can go
        // at once.
        if (!IntroductionAlreadyShown()) return true;
        const CompetitionEventLeaderboard* leaderboard = EventLeaderboard();
        // The loaded check comes first so that a place not yet known is not taken for a loss.
        // After that, release needs no winning place and either no consolation or a score of 0.
        if (leaderboard && leaderboard->IsPlayerDataLoaded() && !leaderboard->IsOwnInAnyWinningPlace() &&
            (!leaderboard->HasFailureReward() || CurrentScore() == 0))
            return true;
    }
    return CompetitionGameEvent::IsReadyToRelease();
}

// The mayor

MayorGameEvent::MayorGameEvent(Config eventConfig, IContext& context, IGlobalGameEventDataProvider& dataProvider,
                               IGlobalGameEventChangesNotifier& changeNotifier)
    : SideMapGameEvent(std::move(eventConfig), context, dataProvider, changeNotifier) {
    // An event that is already active when built gets its request here, without waiting for a
    // launch.
    if (Status() == Active) RequestCurrentMayor();
}

bool MayorGameEvent::CanShowInScreen(ScreenType screenType) const {
    return screenType == ScreenType::MayorScreen || screenType == ScreenType::MayorLevelScreen;
}

void MayorGameEvent::MarkClean() {
    SideMapGameEvent::MarkClean();
    ShouldShowInfo = false;
}

void MayorGameEvent::HandleLaunch() {
    CachedMayor.reset();
    // The flag must be cleared before the request below, or GetCurrentMayor would answer from the
    // cache and send nothing.
    _remoteDataRequested = false;
    SideMapGameEvent::HandleLaunch();
    RequestCurrentMayor();
}

void MayorGameEvent::UpdateRemoteDataIfNeeded() {
    SideMapGameEvent::UpdateRemoteDataIfNeeded();
    // This is also the retry: a failed request clears the flag, so a later update sends another if
    // the status allows it.
    if (!_remoteDataRequested && GameEventStatusExtensions::ShouldUpdateRemoteData(Status())) RequestCurrentMayor();
}

void MayorGameEvent::RequestCurrentMayor() {
    GetCurrentMayor([](const MayorPtr&) {});
}

void MayorGameEvent::GetCurrentMayor(MayorCallback callback) {
    // Once a request has been sent, callers are answered at once with what is held, which is null
    // until the reply arrives. Null can also mean a failed request or an empty leaderboard.
    if (_remoteDataRequested) return callback(CachedMayor);
    _remoteDataRequested = true;
    RpcCommands::Send<GetLastLeaderboardCommand>(Uid(), std::string(ToString(League::Stone)))
        .Then(this, [this, callback](const auto& command) {
            if (!command->IsConfirmed()) {
                BDebug::LogError(LogCat::Events, "Failure with message: {}",
                                 std::string(command->ResponseStatus().Message));
                _remoteDataRequested = false;
                return callback(nullptr);
            }
            const auto& users = command->Dto.Users;
            // The first user listed becomes the mayor, copied so that it outlives the command. An
            // empty list gives null but leaves the flag set, so it is not asked for again until
            // the next launch.
            CachedMayor = users.empty() ? nullptr : std::make_shared<PlayerEventLeaderboardItem>(users.front());
            callback(CachedMayor);
        });
}

}  // namespace QFN
