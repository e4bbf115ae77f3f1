// The score part of a live event: the goal its points run to, and what a won level is worth to it at each stage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config_records/EventRecords.h"
#include "match3/model/Stage.h"

namespace QFN {

class GameEventBase;

/// What an event's points aim at and how a level earns them. An event sets it at construction; the base's
/// `GenerateScore`, `DebugSetScore` and `ScoreProgress` read it.
struct EventScore {
    /// What one won level brings.
    enum class LevelWorth {
        /// A draw in the event's range, leaning up while the player is behind the clock, times the stage's multiplier.
        Drawn,
        /// One point at a stage whose multiplier is above zero.
        OneAtScoringStages,
        One,
    };

    LevelWorth Worth = LevelWorth::Drawn;
    /// The score that accomplishes the event; none for an event whose points only rank it.
    std::optional<int> Goal;
    /// A goal of 0 is a fault of the config, logged whenever the progress is asked.
    bool GoalRequired = false;

    /// The share of the goal reached, 0 without a goal.
    [[nodiscard]] float Progress(int score, const std::string& uid) const;
    /// The points of one level won at `stage`.
    [[nodiscard]] int PointsOfLevel(Stage stage, const GameEventBase& event,
                                    const PBConfig::GameEventMetaConfig* metaConfig) const;
};

namespace GameEventScoreRandomGen {
/// The event points that one won level is worth; 0, and logged, when the configs lack what it needs.
[[nodiscard]] int GenerateForCompletionEvent(const std::string& uid, const PBConfig::GameEventMetaConfig* metaConfig,
                                             Stage stage, const std::vector<int>& minMaxScore, float scoreProgress,
                                             float timeProgress);
[[nodiscard]] bool ValidateData(const std::string& uid, const PBConfig::GameEventMetaConfig* metaConfig,
                                const std::string& stageString, const std::vector<int>& minMaxScore);
/// Leans the draw towards the upper part of the range with the assist, the lower part without.
[[nodiscard]] int SpecialRandomGen(const PBConfig::GameEventRandomGenConfig& generatorConfig,
                                   const std::vector<int>& range, bool assist);
}  // namespace GameEventScoreRandomGen

}  // namespace QFN
