/*
 * Turns level model values into the editor's text-form records, and the behaviour and spawn
 * editors' data into configs. Each conversion fills a new object and leaves its source unchanged.
 * A behaviour is converted from the top down, with each nested record making its own part of the
 * config.
 */
#include "tools/editor/EditorRecords.h"

namespace QFN::M3Editor {

// Keeps the spawners in their order, each reduced to its X and Y; an item without spawners gives
// an empty list.
DropItemGoalDto::DropItemGoalDto(const Match3::StashedDropItem& item) : Moves(item.Moves) {
    for (const Match3::Coords spawner : item.Spawners) Spawners.emplace_back(spawner.X, spawner.Y);
}

// Colours 1 and 3, for example, set bits 0 and 2, so the number is 1 + 4 = 5.
LevelGoalConfigDto::LevelGoalConfigDto(std::span<const Match3::TileKinds> usedKinds)
    : UsedKindsTypes(Match3::TileKindsToInt(usedKinds)) {}

}  // namespace QFN::M3Editor

namespace QFN::BehaviorEditor {

PBConfig::AnimationTypeData AnimationTypeEditorData::ToConfig() const {
    PBConfig::AnimationTypeData config;
    config.AnimationType = AnimationType;
    config.Weight = Weight;
    return config;
}

// Fields are copied one by one: a field added to both records but not here would silently miss the
// config.
PBConfig::WalkTargetData WalkTargetEditorData::ToConfig() const {
    PBConfig::WalkTargetData config;
    config.Type = Type;
    config.Tag = Tag;
    config.RepeatCount = RepeatCount;
    config.Duration = Duration;
    config.JumpOffset = JumpOffset;
    config.JumpCount = JumpCount;
    return config;
}

PBConfig::FinishConditionData FinishConditionEditorData::ToConfig() const {
    PBConfig::FinishConditionData config;
    config.Type = Type;
    config.AnimationRepeatCount = AnimationRepeatCount;
    config.Time = Time;
    return config;
}

PBConfig::NextBehaviorData NextBehaviorEditorData::ToConfig() const {
    PBConfig::NextBehaviorData config;
    config.Type = Type;
    config.NextBehavior = NextBehavior;
    config.NextGroup = NextGroup;
    return config;
}

PBConfig::BehaviorConfig BehaviorEditorData::ToConfig() const {
    PBConfig::BehaviorConfig config;
    config.Uid = Uid;
    config.Group = Group;
    config.Weight = Weight;
    // Animations and targets are appended in the editor's order, one for one.
    for (const auto& animation : Animations) config.Animations.push_back(animation.ToConfig());
    for (const auto& target : WalkTargets) config.WalkTargets.push_back(target.ToConfig());
    config.FinishCondition = FinishCondition.ToConfig();
    config.NextBehavior = NextBehavior.ToConfig();
    return config;
}

}  // namespace QFN::BehaviorEditor

namespace QFN::SpawnEditor {

PBConfig::AnimationPairData AnimationPairEditorData::ToConfig() const {
    PBConfig::AnimationPairData config;
    config.Forward = Forward;
    config.Backward = Backward;
    config.Velocity = Velocity;
    config.AnimationType = AnimationType;
    return config;
}

}  // namespace QFN::SpawnEditor
