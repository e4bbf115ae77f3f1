/*
 * Sets up a level from its config, saved state and goals, and records the outcome of each attempt
 * in that state. `SetupRemoteData` comes first, and `SetupTradingCard` may then replace the
 * rewards. A loss extends the streak and stores what was left of the goals, from which the assist
 * data and the average result are worked out. A win raises the stage, or the replay count once all
 * stages are won, and ends the streak.
 */
#include "account/level/Level.h"

#include "account/level/FurryPal.h"
#include "account/level/LevelConfigExtension.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Random.h"
#include "config/ConfigReader.h"
#include "config_records/AssistRecords.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// One play counter for each stage that can be won; a completed level goes on using the last one.
constexpr int CountedStages = 3;

OrderedMap<Stage, std::string> ByStage(const char* good, const char* better, const char* best, const char* complete) {
    return {{Stage::Good, good}, {Stage::Better, better}, {Stage::Best, best}, {Stage::Complete, complete}};
}

int DrawAssistTarget(const FBConfig::LevelConfig& level,
                     const std::optional<PBConfig::GlobalAssistConstants>& constants) {
    // The level's own range goes before the global default, and 3 is the last resort.
    std::vector<int> range = level.AssistLossStreakRange().ToList();
    if (range.empty() && constants) range = constants->DefaultAssistLossStreakRange;
    if (range.empty()) {
        BDebug::LogDebugError("GlobalAssistConstants are missing");
        return 3;
    }
    // Only the two ends count, in either order: {2, 5} and {5, 2} both give 2 and 5. The upper
    // bound is passed as 6 so that 5 can be drawn too.
    const auto [least, most] = std::minmax(range.front(), range.back());
    return Random::Range(least, most + 1);
}

}  // namespace

const OrderedMap<Stage, std::string> Level::DificultyNameISOByStage =
    ByStage("STAGE_NAME_GOOD", "STAGE_NAME_BETTER", "STAGE_NAME_BEST", "STAGE_NAME_COMPLETE");
const OrderedMap<Stage, std::string> Level::DificultySubtitleISOByStage =
    ByStage("LEVEL_MODAL_GOOD_SUBTITLE", "LEVEL_MODAL_BETTER_SUBTITLE", "LEVEL_MODAL_BEST_SUBTITLE", "");
const OrderedMap<Stage, std::string> Level::DifficultyDescriptionISOByStage =
    ByStage("LEVEL_MODAL_GOOD_MESSAGE", "LEVEL_MODAL_BETTER_MESSAGE", "LEVEL_MODAL_BEST_MESSAGE",
            "LEVEL_MODAL_COMPLETE_MESSAGE");

int Level::GetStageCount(std::string_view uid) {
    return IsTradingCardUid(uid) || uid.starts_with(SPECIAL_LEVEL_SEARCH_PATTERN) ? 1 : 3;
}

std::string Level::GetLevelName(const FBConfig::LevelConfig& config, QFN::Stage stage) {
    const auto files = LevelConfigExtension::TrueFileNames(config);
    // A stage beyond the last file uses the last file: with two files, index 2 becomes 1. The
    // empty case must be caught first, since the upper limit would be -1, below the lower one.
    return files.empty() ? "" : files[std::clamp<int>(ToUnderlying(stage), 0, std::ssize(files) - 1)];
}

std::string Level::GetLevelFullName(const FBConfig::LevelConfig& config, QFN::Stage stage) {
    const std::string file = GetLevelName(config, stage);
    return file.empty() ? "" : fmt::format("{}/{}", config.LocationUid(), file);
}

std::string Level::GetRewardRawString(QFN::Stage stage, const FBConfig::LevelConfig& config) {
    if (stage >= Stage::Good && stage <= Stage::Complete) return LevelConfigExtension::GetTrueReward(config, stage);
    BDebug::LogError(LogCat::General, "Unsupported stage {}", stage);
    return "";
}

std::string Level::StageToResouceIconId(QFN::Stage stage) {
    // Stages 0, 1 and 2 give 1, 2 and 3, and stage 3 stays at 3.
    return fmt::format(REGULAR_RESOURCE_MULTIPLIER_RESOURCE_FORMAT, std::min(ToUnderlying(stage) + 1, 3));
}

void Level::SetupRemoteData(const LevelRemoteData& remoteData,
                            const std::vector<Match3::SpawnerSettings>* globalSpawners, bool allowAutoFixGoals) {
    // The config is stored before the steps below that read it. The grid and the used tile kinds
    // must be in place before this call, because `SetupGoals` reads both.
    _levelConfig = remoteData.Config;
    _state = remoteData.State;
    _furryPal = remoteData.FurryPal;
    _stageCount = GetStageCount(_levelConfig.Uid());
    TurnsLimit = remoteData.Turns;
    IsDailyEvent = remoteData.IsDailyEvent;
    LevelName = LevelConfigExtensions::GetLevelName(_levelConfig);
    TargetWinRate = LevelConfigExtension::TrueTargetWinRate(_levelConfig);
    TargetWinRateT2 = LevelConfigExtension::TrueTargetWinRateT2(_levelConfig);
    TargetWinRateT3 = LevelConfigExtension::TrueTargetWinRateT3(_levelConfig);
    SetupGoals(remoteData, globalSpawners, allowAutoFixGoals);

    if (const std::string reward = GetRewardRawString(Stage(), _levelConfig); !reward.empty()) {
        // A text that does not parse leaves the rewards empty; the error below is for a missing
        // text only.
        RewardsDictionary = RewardsUtility::RewardStringToDict(reward).value_or(RewardMap());
    } else {
        BDebug::LogError(LogCat::General, "No rewards found in level config {} for stage {}", LevelUid(),
                         State().Stage);
    }
}

void Level::SetupGoals(const LevelRemoteData& remoteData, const std::vector<Match3::SpawnerSettings>* globalSpawners,
                       bool allowAutoFixGoals) {
    const Match3::Grid& grid = Grid.value();
    // Goals that the grid demands are enabled even if the remote data does not list them. This has
    // to be settled before the target counts are filled in from it.
    OptionalGoalsEnabled = remoteData.OptionalGoals | GetDemandedGoals(grid);
    const LevelRemoteGoalData goalData = remoteData.GetGoalData();
    Goals.SetupRemoteData(grid, UsedKinds, goalData.TileKindGoals, goalData.Uid);
    Goals.InitializeTargetGoalCountsIfNotManuallySpecified(grid, goalData.Uid, OptionalGoalsEnabled);
    if (allowAutoFixGoals) Goals.ResetGoalsWithMissingSpawnersIfNeeded(grid, goalData.Uid, globalSpawners);
}

void Level::SetupTradingCard(const TradingCardRemoteData& cardData, std::optional<RewardMap> overridenReward) {
    _tradingCardState = cardData.State;
    _tradingCardConfig = cardData.Config;
    // Call this after `SetupRemoteData`, which would otherwise overwrite the replacement with the
    // config's reward. Without a replacement the config's reward stays.
    if (overridenReward) RewardsDictionary = std::move(*overridenReward);
}

PBGame::LevelState& Level::State() const {
    if (!_state) {
        BDebug::LogDebugError("Current level does not have protobuf state setup");
        // The blank state is kept, so later calls change and read the same object. It is not part
        // of a saved record.
        _state = std::make_shared<PBGame::LevelState>();
    }
    return *_state;
}

int Level::AnimalSkin() const { return _furryPal ? ToUnderlying(_furryPal->GetAnimalSkin()) : 0; }

bool Level::DoesUseTileKind(Match3::TileKinds kind) const { return std::ranges::count(UsedKinds, kind) > 0; }

int Level::GetSkinForKind(Match3::TileKinds kind) {
    return kind == Match3::TileKinds::Red ? 1 : kind == Match3::TileKinds::White ? 3 : 0;
}

std::string Level::GetStageCurrency() const {
    if (GrindReplays() > 0) return "";
    return Stage() == Stage::Complete ? "hard" : Stage() == Stage::Best ? "medium" : "classic";
}

std::string Level::GetDifficultyLocalizationID(int stage) const {
    // -1 stands for the level's current stage.
    return DificultyNameISOByStage.GetOr(stage == -1 ? Stage() : static_cast<QFN::Stage>(stage));
}

// Stage 3 shares index 2 with the stage before it.
size_t Level::PlayCountIndex() const { return std::clamp(State().Stage, 0, CountedStages - 1); }

int Level::GetNumPlayed() const {
    const std::vector<int>& counts = State().NumTimesPlayed;
    // A saved list may be shorter than the index, which reads as never played.
    return PlayCountIndex() < counts.size() ? counts[PlayCountIndex()] : 0;
}

void Level::IncrementNumPlayed() {
    std::vector<int>& counts = State().NumTimesPlayed;
    if (counts.size() < CountedStages) counts.resize(CountedStages);
    // The count goes to the stage held at this moment, so it matters whether this is called before
    // or after `WinLevel`.
    ++counts[PlayCountIndex()];
}

LevelAssistData Level::AssistAfter(int losses) const {
    const int target = State().LossStreakTargetForAssistChange;
    // With a target of 3, five losses give an overloss of 2 and enable the assist, while two
    // losses give 0 and do not. A target of 0 never enables it, though the overloss then equals
    // the losses.
    return {.Overloss = std::max(0, losses - target), .SasEnabled = target >= 1 && losses >= target};
}

bool Level::HasAnyResultRecords() const {
    // When this is true, `AverageResult` has at least one record to use and reaches neither of its
    // own throws.
    return std::ranges::any_of(State().LossResultTail, [](const auto& loss) { return !loss.GoalCountsMap.empty(); });
}

Match3::GoalState Level::AverageResult() const {
    if (State().LossResultTail.empty()) throw std::logic_error("Level was never lost to have any loss result");
    Match3::GoalState sum;
    int count = 0;
    for (const PBGame::GoalResultState& loss : State().LossResultTail) {
        if (loss.GoalCountsMap.empty()) {
            BDebug::LogWarning(LogCat::General, "GoalsCountMap is null for level {}, this is not supposed to happen",
                               LevelUid());
            continue;
        }
        sum = sum + Match3::GoalState::FromGoalResultState(loss.GoalCountsMap);
        // Records without counts are left out of the divisor as well: 4 left, 6 left and an empty
        // record average to 5.
        ++count;
    }
    if (count == 0) throw std::logic_error("Level results collection is empty, which is not supposed to be");
    sum.Multiply(1.0f / static_cast<float>(count));
    return sum;
}

void Level::WinLevel(IPlayerManager& playerManager) {
    PBGame::LevelState& state = State();
    // With three stages, the third win takes the stage from 2 to 3 and finishes the level; the
    // fourth raises the replay count to 1 instead.
    ++(state.Stage < _stageCount ? state.Stage : state.GrindReplays);
    state.FinishAllStages = state.Stage >= _stageCount;
    state.LossStreak = 0;

    if (IsTradingCardLevel()) {
        if (_tradingCardState) _tradingCardState->SetStateType(TradingCardStateType::Accepted);
        return;
    }
    if (!_levelConfig || Contains(_levelConfig.Uid(), SPECIAL_LEVEL_SEARCH_PATTERN)) return;
    // Trading card and special levels have returned by now and earn no stars. A win that raised
    // the stage shows here as the stage reached, so winning Good counts as Better.
    PBGame::PBTiersProgression& stars = playerManager.Player().TiersProgression();
    if (Stage() == Stage::Better) ++stars.Classic;
    if (Stage() == Stage::Best) ++stars.Medium;
    if (Stage() == Stage::Complete) ++stars.Difficult;
}

void Level::LoseLevel(const ConfigReader& config, const std::optional<Match3::GoalState>& result) {
    const auto assist = config.TryGetDefaultFromDictionary<PBConfig::AssistConfig>();
    const auto constants = assist ? assist->GlobalAssistConstants : std::nullopt;
    PBGame::LevelState& state = State();
    // The target is drawn on the first loss of a streak only and then holds until a win resets the
    // streak. It must come before the increment, or the streak would never be 0 here.
    if (state.LossStreak == 0) state.LossStreakTargetForAssistChange = DrawAssistTarget(_levelConfig, constants);
    ++state.LossStreak;

    // The streak has been counted already; only the record of the result needs the result and the
    // constants.
    if (!result) return;
    if (!constants) return BDebug::LogDebugError("GlobalAssistConstants are missing");
    // The score is what the attempt made, not a goal left: the average of the losses would refuse it.
    Match3::GoalState left = *result;
    left.SetGoalValue(Match3::GoalType::Score, 0);
    auto& tail = state.LossResultTail;
    tail.push_back({left.ToGoalResultState()});
    // The newest records are at the end, so the oldest go first: with a length of 5 and six
    // records, one is erased. A length of 0 or less keeps none, and one above the size keeps all.
    const auto kept = std::clamp<std::ptrdiff_t>(constants->RecordedResultsTailLength, 0, std::ssize(tail));
    tail.erase(tail.begin(), tail.end() - kept);
}

}  // namespace QFN
