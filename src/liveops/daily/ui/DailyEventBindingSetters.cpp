/*
 * Connects values of the tour's view models to what is seen: objects switched on and off,
 * timelines and clips played, an icon moved. Bound setters register a callback when initialised
 * and, where the first value matters, apply it once by hand. Clips run through PlayClipOnce, a
 * routine that waits for the node's timeline to be free. The level animation differs: it listens
 * to a signal of the pop-up's model and reads the level's state from its own nearest context.
 */
#include "liveops/daily/ui/DailyEventBindingSetters.h"

#include "base/Log.h"
#include "engine/animation/Timeline.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"

namespace QFN {

void CharacterStatePair::Describe(TypeBuilder<CharacterStatePair>& type) { QFN_MEMBERS(EventStatus, Object); }
void DailyEventButtonPair::Describe(TypeBuilder<DailyEventButtonPair>& type) { QFN_MEMBERS(EventStatus, Object); }
void LevelStatePair::Describe(TypeBuilder<LevelStatePair>& type) { QFN_MEMBERS(EventStatus, Object); }

void CharacterStateGroupSetter::Describe(TypeBuilder<CharacterStateGroupSetter>& type) {
    type.Extends<EnumGroupSetterBase>();
    type.Field("_states", &CharacterStateGroupSetter::_states);
}

void DailyEventButtonGroupSetter::Describe(TypeBuilder<DailyEventButtonGroupSetter>& type) {
    type.Extends<EnumGroupSetterBase>();
    type.Field("_states", &DailyEventButtonGroupSetter::_states);
}

void LevelStateGroupSetter::Describe(TypeBuilder<LevelStateGroupSetter>& type) {
    type.Extends<EnumGroupSetterBase>();
    type.Field("_states", &LevelStateGroupSetter::_states);
}

// The director

void DailyEventPopupDirectorActivator::Describe(TypeBuilder<DailyEventPopupDirectorActivator>& type) {
    type.Extends<SingleValueSetterBase>();
    QFN_MEMBERS(setCurrent, levelCollect);
}

void DailyEventPopupDirectorActivator::OnValueChanged() {
    // A missing value counts as None, so both timelines are hidden until the model has something
    // to play.
    const auto director = _binding.ValueAs<DailyEventDirectorType>().value_or(DailyEventDirectorType::None);
    Log::Info(">>>> Play director {}", director);
    switch (director) {
        // Starting one timeline does not hide the other; only None switches both off.
        case DailyEventDirectorType::LevelCollect: return PlayFromStart(levelCollect);
        case DailyEventDirectorType::SetCurrentLevel: return PlayFromStart(setCurrent);
        case DailyEventDirectorType::None:
            for (const Ref<Timeline>& player : {setCurrent, levelCollect}) {
                if (player) player->GetNode().SetActive(false);
            }
    }
}

void DailyEventPopupDirectorActivator::PlayFromStart(const Ref<Timeline>& player) {
    if (!player) return;
    // None leaves the node inactive, so it is switched on again before playing.
    player->GetNode().SetActive(true);
    player->Play();
}

// Clips

Routine PlayClipOnce(Ref<Timeline> player, SharedClip clip) {
    while (player && player->IsPlaying()) co_await NextFrame();
    // The player is tested again after each wait, because its node may be gone by then. A missing
    // clip ends the routine before the timeline is touched.
    if (!player || !clip.clip) co_return;
    player->clip = clip;
    player->SetEnabled(true);
    player->Play();
    // Waits for the clip's length rather than for the timeline to report its end, then stops and
    // disables it so that the next clip starts from an idle player.
    co_await Seconds(clip->length);
    if (!player) co_return;
    player->Stop();
    player->SetEnabled(false);
}

void AnimationPlayOnBoolSetter::Describe(TypeBuilder<AnimationPlayOnBoolSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Trigger, Clip);
}

void AnimationPlayOnBoolSetter::OnInitialize() {
    Trigger.Register(GetNode(), [this] { OnTriggerChanged(); });
    // The value may already be true before the first change is reported, so it is read once here.
    OnTriggerChanged();
}

void AnimationPlayOnBoolSetter::OnTriggerChanged() {
    // Once true, it stays so for the component's life: the clip plays only the first time.
    if (!Trigger.ValueAs<bool>().value_or(false) || _lastValue) return;
    // Set before the node's visibility is tested: a value that turns true while the node is hidden
    // uses up the single play, and showing the node later does not start the clip.
    _lastValue = true;
    if (GetNode().IsActiveInTree()) StartRoutine(PlayClipOnce(GetNode().Get<Timeline>(), Clip));
}

// Objects by a switch

void GameObjectActiveByBoolSetter::Describe(TypeBuilder<GameObjectActiveByBoolSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Switch, ActiveWhenTrueObjects, ActiveWhenFalseObjects, _refreshOnInit);
    type.Optional({"ActiveWhenTrueObjects", "ActiveWhenFalseObjects"});
}

void GameObjectActiveByBoolSetter::OnInitialize() {
    Switch.Register(GetNode(), [this] { Apply(); });
    // With the refresh off, the objects keep the state given in the template until the first
    // change of the value.
    if (_refreshOnInit) Apply();
}

void GameObjectActiveByBoolSetter::Apply() {
    // A binding reads its model's value afresh each time.
    if (!Switch.HasValue()) return;
    // A value that cannot be read as a bool counts as false, while no value at all leaves the
    // objects alone. The false list is applied last and wins for an object in both: when the
    // switch is on, it ends up hidden.
    const bool on = Switch.ValueAs<bool>().value_or(false);
    for (const Ref<Node>& object : ActiveWhenTrueObjects) {
        if (object) object->SetActive(on);
    }
    for (const Ref<Node>& object : ActiveWhenFalseObjects) {
        if (object) object->SetActive(!on);
    }
}

// The start-level icon

void StageSpotData::Describe(TypeBuilder<StageSpotData>& type) { QFN_MEMBERS(LevelDifficulty, IconPivot); }

void DailyEventStartLevelIconPlaceSetter::Describe(TypeBuilder<DailyEventStartLevelIconPlaceSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(LevelDifficultyBinding, Pivots, DefaultPivot, Target);
}

void DailyEventStartLevelIconPlaceSetter::OnInitialize() {
    LevelDifficultyBinding.Register(GetNode(), [this] { Place(); });
    Place();
}

void DailyEventStartLevelIconPlaceSetter::Place() {
    const std::optional<Stage> stage = LevelDifficultyBinding.ValueAs<Stage>();
    if (!stage || !Target) return;
    // An entry for the right stage but without a pivot is skipped, so it falls back to the default
    // place like a stage with no entry. If the default is missing too, the icon stays where it is.
    const auto spot = std::ranges::find_if(
        Pivots, [&](const StageSpotData& data) { return data.LevelDifficulty == *stage && data.IconPivot; });
    const Ref<Node>& pivot = spot != Pivots.end() ? spot->IconPivot : DefaultPivot;
    if (pivot) Target->SetWorldPosition(pivot->WorldPosition());
}

// A level's clips

void EnumAnimPair::Describe(TypeBuilder<EnumAnimPair>& type) { QFN_MEMBERS(EventStatus, Clip); }

void LevelStateAnimationByEnumSetter::Describe(TypeBuilder<LevelStateAnimationByEnumSetter>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_states, _popupContext, OnValuesChanged);
    // A level drawn alone, outside the pop-up, has nothing to listen to.
    type.Optional({"_popupContext"});
}

void LevelStateAnimationByEnumSetter::OnWake() {
    if (!_popupContext) return;
    _popupContext->ContextChanged.RemoveAll(this);
    _popupContext->ContextChanged.Add(this, &LevelStateAnimationByEnumSetter::Follow);
    // The context may have been set before this component woke, in which case no change would be
    // reported.
    Follow();
}

void LevelStateAnimationByEnumSetter::Follow() {
    // The old model is left before the new one is taken, or a replaced pop-up model would go on
    // starting clips here. A context of another type gives null, and the component then listens to
    // nothing.
    if (_viewModel) _viewModel->OnLevelStatesUpdated.RemoveAll(this);
    _viewModel = _popupContext ? std::dynamic_pointer_cast<DailyEventPopupVM>(_popupContext->Context()) : nullptr;
    if (_viewModel) _viewModel->OnLevelStatesUpdated.Add(this, &LevelStateAnimationByEnumSetter::OnValuesChanged);
}

// Both the model and the holder can outlive this level, so their signals must lose the handler
// here.
void LevelStateAnimationByEnumSetter::OnDestroy() {
    if (_viewModel) _viewModel->OnLevelStatesUpdated.RemoveAll(this);
    if (_popupContext) _popupContext->ContextChanged.RemoveAll(this);
}

void LevelStateAnimationByEnumSetter::OnValuesChanged() {
    // An update that arrives while the level is hidden or disabled is skipped, not kept for later.
    if (!IsActiveAndEnabled()) return;
    const ContextHolder* item = ContextHolder::Nearest(GetNode());
    const auto* level = item ? item->ContextAs<LevelProgressVM>() : nullptr;
    if (!level) return;
    // The first entry with both a clip and the level's state wins. With Locked lacking a clip and
    // CurrentUnlocked having one, a locked level plays nothing and an unlocked one plays its clip
    // at each update, even if its state did not change.
    const auto pair = std::ranges::find_if(
        _states, [&](const EnumAnimPair& entry) { return entry.Clip && entry.EventStatus == level->Status; });
    if (pair != _states.end()) StartRoutine(PlayClipOnce(GetNode().Get<Timeline>(), *pair->Clip));
}

}  // namespace QFN
