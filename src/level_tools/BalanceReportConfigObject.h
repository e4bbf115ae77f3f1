#pragma once

#include "level_tools/Match3Statistics.h"
#include "match3/model/Stage.h"

namespace QFN::Match3 {

/// What ends a run.
QFN_ENUM(LimitType, int, Turns = 0, Goal = 2);

/// The settings of a balance report: which levels a bot plays, and how often.
struct BalanceReportConfigObject {
    int Runs = 200;
    LimitType Limit = LimitType::Goal;
    QFN::Stage Stage = QFN::Stage::Good;
    Match3::PickLogic PickLogic = Match3::PickLogic::Heuristic;
    /// Levels, ranges and cities, parted by commas: "paris1,paris5-paris9,newyork".
    std::string LevelsToUse;
    float EasyThreshold = 0.25f;
    float MediumThreshold = 0.5f;
    float HardThreshold = 0.75f;

    /// The uids that the text names, given each level's city. A malformed item is logged and skipped.
    [[nodiscard]] std::vector<std::string> GetLevelsToUse(
        const OrderedMap<std::string, std::string>& locationUidByLevel) const;
};

}  // namespace QFN::Match3
