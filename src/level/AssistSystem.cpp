/*
 * Feeds the assist parameters with the level's data, the player's skill modifiers and the configs,
 * and plays a voiceover when the last goal is nearly done. InitializeByContext must come first, as
 * RefreshForLevel reads the injected services. RefreshForLevel then stores the goals against which
 * EndTurnHandler measures progress after each turn.
 */
#include "level/AssistSystem.h"

#include "account/player/IPlayerManager.h"
#include "board/render/Match3SpecialVoiceoversPlayer.h"
#include "config/IConfig.h"
#include "core/routines/Rx.h"
#include "platform/abtest/AbTestingManager.h"

namespace QFN {
namespace {

constexpr float AlmostDoneNotificationThreshold = 0.8f;
constexpr float AlmostDoneDelay = 2;

Match3::AssistedLevel ToAssistedLevel(const ILevel& level) {
    // Stages other than Good and Better take the third target. A level without result records
    // passes no average, which keeps it apart from an average of 0.
    return {.Goals = level.Goals,
            .TargetWinRate = level.Stage() == Stage::Good     ? level.TargetWinRate
                             : level.Stage() == Stage::Better ? level.TargetWinRateT2
                                                              : level.TargetWinRateT3,
            .LossStreak = level.LossStreak(),
            .Overloss = level.Overloss(),
            .ReadyForStrategicAssist = level.ReadyForStrategicAssist(),
            .IsStrategicAssistUnlimited = level.IsStrategicAssistUnlimited(),
            .AverageResult = level.HasAnyResultRecords() ? std::optional(level.AverageResult()) : std::nullopt};
}

}  // namespace

void AssistSystem::InitializeByContext(IContext& context) {
    // Read before Inject fills _config. Release leaves _config set, so the constants' first load
    // and the config subscription happen once, not at each level.
    const bool isFirstLevel = !_config;
    context.Inject(_config, _eventDispatcher, _playerManager, _voPlayer);
    if (isFirstLevel) {
        SetupAssistConfig(*_config, UpdatedConfigs::All());
        IConfig::OnConfigUpdated.Add(this, &AssistSystem::SetupAssistConfig);
    }
    // Removing first keeps one listener, so a turn is not handled twice.
    _eventDispatcher->RemoveListener(this, &AssistSystem::EndTurnHandler);
    _eventDispatcher->AddListener(this, &AssistSystem::EndTurnHandler);
    if (const auto abTests = context.TryResolve<IAbTestDataProvider>())
        Behaviour = static_cast<Match3::AssistBehaviour>(
            static_cast<int>(abTests->GetAdditionalDataFor("assist_system", "assist_system_special_behaviour")));
}

void AssistSystem::ReleaseByContext(IContext&) {
    _eventDispatcher->RemoveListener(this, &AssistSystem::EndTurnHandler);
    _voPlayer = {};
}

void AssistSystem::SetupAssistConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that touch neither config leave the constants alone.
    if (!updatedConfigs.Overlaps<PBConfig::AssistConfig, PBConfig::LevelAssistWeightsConfig>()) return;
    // A config that was found nowhere is told apart from one that lacks the record.
    const auto assistConfigs = config.Get<PBConfig::AssistConfig>();
    InitConstants(assistConfigs.Find("default").get(),
                  assistConfigs.IsMissing() ? "Default AssistConfig is null" : "Default AssistConfig is not found");
}

void AssistSystem::RefreshForLevel(const ILevel& level, Match3::RandomSystem& random) {
    _levelGoals = level.Goals;
    // Starting from 0 lets the voiceover play again in the new level.
    _prevLastGoalProgressAchieved = 0;
    // Copied now, because simulations ask for parameters on their own thread.
    Skill = {_playerManager->GetOnAimToWinSkillModifier(), _playerManager->GetOnAimToLoseSkillModifier()};
    const auto weights = _config->Get<PBConfig::LevelAssistWeightsConfig>().Find(level.LevelUid());
    AssistParamsProvider::RefreshForLevel(ToAssistedLevel(level), level.Grid.value(), weights.get(), random);
}

std::optional<Match3::GoalState> AssistSystem::GenerateAssistGoals(const ILevel& level) const {
    return AssistParamsProvider::GenerateAssistGoals(ToAssistedLevel(level));
}

void AssistSystem::EndTurnHandler(const EndTurnEvent& event) {
    const Match3::GoalState& left = event.Data;
    // Progress counts only once a single goal type is left.
    if (left.NonZeroTypesCount() != 1) return;
    const Match3::GoalType goal = left.GetHighestValueGoal(_levelGoals);
    const int total = _levelGoals.GetGoalValue(goal);
    if (total < 1) return;
    const float achieved = float(total - left.GetGoalValue(goal)) / float(total);
    const float before = std::exchange(_prevLastGoalProgressAchieved, achieved);
    // Plays only on crossing the threshold. With a goal of 20, going from 5 left (0.75) to 3 left
    // (0.85) triggers it; the next turn, with 2 left, does not, because the progress before was
    // already above 0.8.
    if (achieved < AlmostDoneNotificationThreshold || before >= AlmostDoneNotificationThreshold) return;
    Rx::Invoke(this, AlmostDoneDelay, [this] {
        // Checked when the delay ends, because ReleaseByContext may have dropped the player
        // meanwhile.
        if (_voPlayer) _voPlayer->Play(Match3::M3SpecialVoiceovers::ThingsLookingUp);
    });
}

}  // namespace QFN
