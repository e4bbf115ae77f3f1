#pragma once

#include <string>
#include <vector>

#include "config_records/MapRecords.h"
#include "match3/model/LevelData.h"
#include "match3/model/Match.h"
#include "world/walkers/LocationEditor.h"

// Plain records of the editors: parts of the level's text form, the bot trainer's settings, and the walker
// behaviours as the behaviour editor holds them before they become configs.
namespace QFN::M3Editor {

struct CoordsDto {
    CoordsDto() = default;
    CoordsDto(int x, int y) : X(x), Y(y) {}

    int X = 0, Y = 0;
};

/// A stashed drop item: where it may come from, and in how many moves.
struct DropItemGoalDto {
    DropItemGoalDto() = default;
    explicit DropItemGoalDto(const Match3::StashedDropItem& item);

    std::vector<CoordsDto> Spawners;
    int Moves = 0;
};

/// The goals part of the level's text form: its colours as bits, bit k - 1 for colour k.
struct LevelGoalConfigDto {
    LevelGoalConfigDto() = default;
    explicit LevelGoalConfigDto(std::span<const Match3::TileKinds> usedKinds);

    int UsedKindsTypes = 0;
};

/// What the bot trainer learned, level by level.
struct AiTrainingDataObject {
    struct Pair {
        int64_t Type = 0;
        int Count = 0;
    };
    struct LevelInstance {
        std::string LevelUid;
        std::vector<Pair> Data;
    };

    std::vector<LevelInstance> GoalData;
};

namespace AiTrainingSettings {
inline constexpr std::string_view AiStateAssetName = "OptimalAiState";
inline constexpr int RunsPerStep = 10;
inline constexpr float StartingPoint = 0.0f;
inline constexpr float EndPoint = 1.0f;
inline constexpr float StepLength = 0.05f;
}  // namespace AiTrainingSettings

/// A panel of the editor that shows configs and reads them from a source.
class IM3EditorConfigsItem {
public:
    virtual ~IM3EditorConfigsItem() = default;
    virtual void SetUpUi() = 0;
    virtual void LoadConfigsFrom(const std::any& source) = 0;
};

}  // namespace QFN::M3Editor

namespace QFN::BehaviorEditor {

struct AnimationTypeEditorData {
    std::string AnimationType;
    float Weight = 0;

    [[nodiscard]] PBConfig::AnimationTypeData ToConfig() const;
};

struct WalkTargetEditorData {
    PBConfig::WalkTargetType Type{};
    std::string Tag;
    float RepeatCount = 0;
    float Duration = 0;
    int JumpOffset = 0;
    int JumpCount = 0;

    [[nodiscard]] PBConfig::WalkTargetData ToConfig() const;
};

struct FinishConditionEditorData {
    PBConfig::FinishConditionType Type{};
    int AnimationRepeatCount = 0;
    float Time = 0;

    [[nodiscard]] PBConfig::FinishConditionData ToConfig() const;
};

struct NextBehaviorEditorData {
    PBConfig::NextBehaviorType Type{};
    std::string NextBehavior, NextGroup;

    [[nodiscard]] PBConfig::NextBehaviorData ToConfig() const;
};

struct BehaviorEditorData {
    std::string Uid, Group;
    float Weight = 0;
    std::vector<AnimationTypeEditorData> Animations;
    std::vector<WalkTargetEditorData> WalkTargets;
    FinishConditionEditorData FinishCondition;
    NextBehaviorEditorData NextBehavior;

    [[nodiscard]] PBConfig::BehaviorConfig ToConfig() const;
};

/// The behaviour editor's store of behaviours, which it also trades as records with the map editor.
class IBehaviorEditorDataHolder : public IDTOHandler {
public:
    [[nodiscard]] virtual std::vector<BehaviorEditorData>& GetData() = 0;
    virtual void AddData(BehaviorEditorData data) = 0;
    virtual void RemoveData(int index) = 0;
    virtual void RemoveData(const BehaviorEditorData& data) = 0;
    virtual void MoveUp(int index) = 0;
    virtual void MoveDown(int index) = 0;
    virtual void Clear() = 0;
    virtual void Save() = 0;
};

}  // namespace QFN::BehaviorEditor

namespace QFN::SpawnEditor {

struct AnimationPairEditorData {
    std::string Forward, Backward;
    float Velocity = 0;
    std::string AnimationType;

    [[nodiscard]] PBConfig::AnimationPairData ToConfig() const;
};

}  // namespace QFN::SpawnEditor
