// The setters of the daily tour's declarative views: placed in templates, each follows one value of the view model of
// the nearest context holder (`DailyEventPopupVM`, a level's `LevelProgressVM`, the map widget's `DailyEventWidgetVM`).
#pragma once

#include "engine/animation/Clip.h"
#include "liveops/daily/ui/DailyEventPopupVM.h"
#include "match3/model/Stage.h"
#include "ui/framework/binding/Binding.h"

namespace QFN {

class Button;
class Timeline;

struct CharacterStatePair {
    static void Describe(TypeBuilder<CharacterStatePair>& type);
    DailyEventLevelState EventStatus = DailyEventLevelState::Locked;
    Ref<Node> Object;
};

struct DailyEventButtonPair {
    static void Describe(TypeBuilder<DailyEventButtonPair>& type);
    DailyEventButtonType EventStatus = DailyEventButtonType::NoButton;
    Ref<Node> Object;
};

struct LevelStatePair {
    static void Describe(TypeBuilder<LevelStatePair>& type);
    DailyEventPopupLevelState EventStatus = DailyEventPopupLevelState::None;
    Ref<Node> Object;
};

/// Shows one object for each state of a level.
class CharacterStateGroupSetter final : public EnumGroupSetter<DailyEventLevelState, CharacterStatePair> {
public:
    static void Describe(TypeBuilder<CharacterStateGroupSetter>& type);
};

/// Shows one object for each call-to-action of the pop-up.
class DailyEventButtonGroupSetter final : public EnumGroupSetter<DailyEventButtonType, DailyEventButtonPair> {
public:
    static void Describe(TypeBuilder<DailyEventButtonGroupSetter>& type);
};

/// Shows one object for a level that is locked and another for one that is collected.
class LevelStateGroupSetter final : public EnumGroupSetter<DailyEventPopupLevelState, LevelStatePair> {
public:
    static void Describe(TypeBuilder<LevelStateGroupSetter>& type);
};

/// Plays one of two timelines when the pop-up's director is told to, and hides both for any other value.
class DailyEventPopupDirectorActivator final : public SingleValueSetterBase {
public:
    static void Describe(TypeBuilder<DailyEventPopupDirectorActivator>& type);

private:
    void OnValueChanged() override;
    static void PlayFromStart(const Ref<Timeline>& player);

    Ref<Timeline> setCurrent, levelCollect;
};

/// Plays its clip the first time the bound value turns true in its life, on the timeline of its own node.
class AnimationPlayOnBoolSetter final : public BindingOperator {
public:
    static void Describe(TypeBuilder<AnimationPlayOnBoolSetter>& type);

    Binding Trigger;
    SharedClip Clip;

private:
    void OnInitialize() override;
    void OnDeinitialize() override { Trigger.Unregister(); }
    void OnTriggerChanged();

    bool _lastValue = false;
};

/// Plays `clip` once on `player`, after whatever it is playing, and then stops and disables it.
Routine PlayClipOnce(Ref<Timeline> player, SharedClip clip);

/// Shows one set of objects while the bound value is true, and the other while it is false.
class GameObjectActiveByBoolSetter final : public BindingOperator {
public:
    static void Describe(TypeBuilder<GameObjectActiveByBoolSetter>& type);

    Binding Switch;
    std::vector<Ref<Node>> ActiveWhenTrueObjects, ActiveWhenFalseObjects;

private:
    void OnInitialize() override;
    void OnDeinitialize() override { Switch.Unregister(); }
    void Apply();

    bool _refreshOnInit = true;
};

struct StageSpotData {
    static void Describe(TypeBuilder<StageSpotData>& type);
    Stage LevelDifficulty = Stage::Good;
    Ref<Node> IconPivot;
};

/// Puts an icon at the place of the level's stage, or at the default place for a stage that has none.
class DailyEventStartLevelIconPlaceSetter final : public BindingOperator {
public:
    static void Describe(TypeBuilder<DailyEventStartLevelIconPlaceSetter>& type);

    Binding LevelDifficultyBinding;
    std::vector<StageSpotData> Pivots;
    Ref<Node> DefaultPivot, Target;

private:
    void OnInitialize() override;
    void OnDeinitialize() override { LevelDifficultyBinding.Unregister(); }
    void Place();
};

struct EnumAnimPair {
    static void Describe(TypeBuilder<EnumAnimPair>& type);
    DailyEventLevelState EventStatus = DailyEventLevelState::Locked;
    std::optional<SharedClip> Clip;
};

/// On a level of the pop-up: plays the clip of the level's state each time the pop-up's model updates the states.
class LevelStateAnimationByEnumSetter final : public Component {
public:
    static void Describe(TypeBuilder<LevelStateAnimationByEnumSetter>& type);

    void OnValuesChanged();

private:
    void OnWake() override;
    void OnDestroy() override;
    void Follow();

    std::vector<EnumAnimPair> _states;
    Ref<ContextHolder> _popupContext;
    std::shared_ptr<DailyEventPopupVM> _viewModel;
};

}  // namespace QFN
