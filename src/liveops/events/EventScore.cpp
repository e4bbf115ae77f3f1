/*
 * Turns won levels into event points and a score into a share of the goal. `PointsOfLevel` picks
 * the way of counting; for a drawn worth it passes the event's range and progress to the
 * generator, which checks the configs, draws a base value and scales it by the stage's multiplier.
 */
#include "liveops/events/EventScore.h"

#include "base/Random.h"
#include "liveops/events/GameEventBase.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// Halves go to the even neighbour.
int RoundToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

float EventScore::Progress(int score, const std::string& uid) const {
    // A missing goal and a goal of 0 both give 0, logged only if the event requires a goal. The
    // share isn't capped, so a score past the goal gives more than 1.
    if (!Goal || *Goal == 0) {
        if (GoalRequired)
            BDebug::LogError(LogCat::General, "EventConfig.EventScoreGoal of {} is 0. Can't provide score progress",
                             uid);
        return 0;
    }
    return static_cast<float>(score) / static_cast<float>(*Goal);
}

int EventScore::PointsOfLevel(Stage stage, const GameEventBase& event,
                              const PBConfig::GameEventMetaConfig* metaConfig) const {
    switch (Worth) {
        case LevelWorth::Drawn:
            return GameEventScoreRandomGen::GenerateForCompletionEvent(
                event.Uid(), metaConfig, stage, event.MinMaxScore(), event.ScoreProgress(), event.TimeProgress());
        case LevelWorth::OneAtScoringStages:
            if (!metaConfig) return 0;
            // A stage without a multiplier counts as 0 and earns nothing, with no error logged,
            // unlike in a drawn worth.
            return metaConfig->StageScoreMultipliers.GetOr(std::string(ToString(stage)), 0.0f) > 0 ? 1 : 0;
        case LevelWorth::One: return 1;
    }
    return 0;
}

namespace GameEventScoreRandomGen {

bool ValidateData(const std::string& uid, const PBConfig::GameEventMetaConfig* metaConfig,
                  const std::string& stageString, const std::vector<int>& minMaxScore) {
    const auto fail = [](std::string_view message) {
        BDebug::LogError(LogCat::Match3, "{}", message);
        return false;
    };
    if (!metaConfig) return fail("Null GameEventMetaConfig");
    if (!metaConfig->GameEventRandomGenConfig) return fail("Null GameEventRandomGenConfig");
    if (metaConfig->StageScoreMultipliers.empty()) return fail("Null StageScoreMultipliers");
    if (!metaConfig->StageScoreMultipliers.contains(stageString))
        return fail("Multiplier not found for " + stageString);
    if (minMaxScore.empty()) return fail("Null MinMaxScore for event " + uid);
    if (minMaxScore.size() != 2) return fail("Corrupted MinMaxScore for event " + uid);
    return true;
}

int GenerateForCompletionEvent(const std::string& uid, const PBConfig::GameEventMetaConfig* metaConfig, Stage stage,
                               const std::vector<int>& minMaxScore, float scoreProgress, float timeProgress) {
    const std::string stageName(ToString(stage));
    // Must come first: the dereferences below rely on the config, its generator settings and the
    // stage's multiplier being there.
    if (!ValidateData(uid, metaConfig, stageName, minMaxScore)) return 0;
    const float multiplier = *metaConfig->StageScoreMultipliers.Find(stageName);
    // A tie counts as behind, so an event with both progresses at 0 gets the assist.
    const int base =
        SpecialRandomGen(*metaConfig->GameEventRandomGenConfig, minMaxScore, scoreProgress <= timeProgress);
    // A multiplier of 1.5 turns a base of 5 into 8 (from 7.5), but a base of 3 into 4 (from 4.5).
    return RoundToEven(static_cast<double>(multiplier) * base);
}

int SpecialRandomGen(const PBConfig::GameEventRandomGenConfig& generatorConfig, const std::vector<int>& range,
                     bool assist) {
    // `p` is both the split point and the chance of drawing above it. With an offset of 0.2 it is
    // 0.7 with the assist: about 70% of draws fall between 0.7 and 1, the rest below. Without the
    // assist it is 0.3.
    const float p = assist ? 0.5f + generatorConfig.AvgResultOffset : 0.5f - generatorConfig.AvgResultOffset;
    const float r1 = Random::Value();
    const float r2 = r1 > p ? Random::Range(0.0f, p) : Random::Range(p, 1.0f);
    // Maps the draw onto the range: 0.8 in a range of 10 to 20 gives 18.
    return range[0] + RoundToEven(static_cast<double>(r2) * (range[1] - range[0]));
}

}  // namespace GameEventScoreRandomGen
}  // namespace QFN
