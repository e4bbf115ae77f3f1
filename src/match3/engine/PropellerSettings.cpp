/*
 * Turns the targeting record's tables, keyed by name, into weights that can be looked up by layer
 * or goal. Unrecognised names are skipped without a log, and a layer left without a weight stays
 * an empty optional.
 */
#include "match3/engine/PropellerSettings.h"

#include "config_records/AssistRecords.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {

PropellerSettings::PropellerSettings(const PBConfig::PropellerTargetingConfig* config) {
    if (!config) {
        M3Debug::LogError("PropellerTargetingConfig not found");
        // Leaves each layer without a weight and the four single weights at 0.
        return;
    }
    for (const auto& [name, weight] : config->WeightTable) {
        // The upper bound keeps the index inside the table, whose last slot is TukTuk.
        if (const auto layer = ParseEnum<GeneralizedLayer>(name); layer && *layer <= GeneralizedLayer::TukTuk) {
            PropellerWeightTable[std::size_t(*layer)] = weight;
        }
    }
    for (const auto& [name, weight] : config->GoalWeightTable) {
        if (const auto goal = ParseEnum<GoalType>(name)) GoalTypeRelatedWeights.emplace_back(*goal, weight);
    }
    // Told once for the whole table, where a weighing would tell it for each cell that shows the layer.
    for (const GeneralizedLayer layer : EnumValues<GeneralizedLayer>()) {
        // An optional holding 0 still counts as present, so a layer weighted 0 is not reported. An
        // empty table is passed over, or each layer would be logged.
        if (config->WeightTable.empty() || layer == GeneralizedLayer::None || PropellerWeightTable[std::size_t(layer)])
            continue;
        M3Debug::LogError(fmt::format("{} not found in weight table", layer));
    }
    WeightUnderDropItem = config->WeightUnderDropItem;
    DropItemWeightDiminishStep = config->DropItemWeightDiminishStep;
    TntGoalWeight = config->TntGoalWeight;
    TukTukGoalWeight = config->TukTukGoalWeight;
}

}  // namespace QFN::Match3
