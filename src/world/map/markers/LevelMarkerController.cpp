#include "world/map/markers/LevelMarkerController.h"

#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Rig.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "world/map/markers/LevelMarkerManager.h"

namespace QFN {

void LevelMarkerController::Describe(TypeBuilder<LevelMarkerController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _animator, _lockedLook, _openLook, _pin, _starsHolder, _visitorIcon, _animalHolder,
                _dailyEventBadge, _iconsHolders, _stars, _delayBeforeStartAnimation, _delayBeforeUnlockAnimation,
                _animalSize);
    QFN_MEMBERS(_completedLevelAnimalAnimationName, _waitingForCompetionLevelAnimalAnimationName, OnClick,
                AnimationFinished, Star1IntroEvent, Star2IntroEvent, Star3IntroEvent);
    type.NeedsStates("_animator", {"Main", "Landing_Intro", "Landing_Intro_Special", "UnlockLevel", "OneStar_Intro",
                                   "TwoStar_Intro", "ThreeStar_Intro", "Refuse"});
    type.NeedsEvents("_animator", {"AnimationFinished"});
    type.NeedsSounds(
        {"Star1", "Star2", "Star3", "Match3LevelButtonTap", "GenericLockedButtonTap", "Next10LevelsUnlocking"});
}

void LevelMarkerController::AddStageAnimation(int stage) {
    static constexpr const char* States[] = {"OneStar_Intro", "TwoStar_Intro", "ThreeStar_Intro"};
    if (stage >= 1 && stage <= 3) _animations.push_back({Step::Stage, States[stage - 1], _delayBeforeStartAnimation});
}

void LevelMarkerController::AddUnlockAnimation(bool withDelay) {
    _animations.push_back({Step::Unlock, "UnlockLevel", withDelay ? _delayBeforeUnlockAnimation : 0});
}

void LevelMarkerController::Init(const FBConfig::LevelConfig& levelConfig, LevelStatePtr state,
                                 LevelMarkerManager& manager, ILoadableGroup& fragment) {
    _manager = &manager;
    Node& node = GetNode();
    node.name = fmt::format("level_marker_{}_{}", state->SourceUid, state->Stage);
    InteractiveItemController::Init(std::move(state), MapPoint(levelConfig.Position()), manager, fragment,
                                    MapLayer::Markers);
    if (levelConfig.Size()) node.SetSize(MapPoint(levelConfig.Size()) * fragment.Scale());
    _text->SetText(levelConfig.Name());
    // TODO(POIMarkerController): show the badge "POI.Marker" (POIMarkerController) of the entity PoiEntityUid, if there
    // is one
    SetupDailyEventBadge(State && manager.IsUnfinishedDailyEventLevel(State->SourceUid));
    SetupVisitorIcon(levelConfig.VisitorTileState() >= 1);

    SetActive(true);
    if (!node.IsActiveInTree()) _animations.clear();
    UpdateProgress();
    if (IsAnimating()) StartRoutine(MarkerRoutine());
}

void LevelMarkerController::RestoreMarker() {
    StopRoutines();
    _animations.clear();
    _isPlaying = false;
    SafeRebind(_animator);
    if (State) UpdateProgress();
}

Routine LevelMarkerController::MarkerRoutine() {
    while (IsAnimating()) {
        const QueuedAnimation animation = _animations.front();
        if (animation.delay > 0) {
            co_await While([this] { return _manager->IsCovered(); });
            co_await Seconds(animation.delay);
        }
        _isPlaying = true;
        _animationFinished = false;
        UpdateProgress();
        _animator->Play(animation.state);
        co_await Until([this] { return _animationFinished; });
        _animations.erase(_animations.begin());
        _isPlaying = false;
    }
    PlayMain(*_animator);
}

bool LevelMarkerController::IsQueued(Step step) const {
    return std::ranges::count(_animations.begin() + _isPlaying, _animations.end(), step, &QueuedAnimation::step) > 0;
}

void LevelMarkerController::UpdateProgress() {
    const int stage = std::max(State->StagesWon() - IsQueued(Step::Stage), 0);
    const bool isOpen = State->StateType() == LevelStateType::AvailableToPlay && !IsQueued(Step::Unlock);
    _lockedLook->SetActive(stage == 0 && !isOpen);
    _openLook->SetActive(stage == 0 && isOpen);
    _pin->SetActive(stage == 0 && isOpen);
    _starsHolder->SetActive(stage > 0);
    for (int i = 0; i < std::ssize(_stars); ++i) {
        _iconsHolders.at(i)->SetActive(i == stage - 1);
        _stars[i]->SetActive(i < stage);
    }
}

void LevelMarkerController::SetupAnimal(LevelAnimalState animalState, const Template* figure) {
    const bool isShown = animalState != LevelAnimalState::None && figure;
    _animalHolder->SetActive(isShown);
    if (!isShown) return;
    if (!_animal || _animal->name != figure->Name()) {
        if (_animal) _animal->Destroy();
        _animal = &figure->Instantiate(_animalHolder);
        _animal->SetScale(_animalSize);
    }
    const std::string& loop = animalState == LevelAnimalState::Completed ? _completedLevelAnimalAnimationName
                                                                         : _waitingForCompetionLevelAnimalAnimationName;
    if (auto* rig = _animal->Get<Rig>(); rig && rig->HasAnimation(loop)) rig->SetAnimation(0, loop, true);
}

void LevelMarkerController::Refuse() {
    if (!IsAnimating()) _animator->Play("Refuse");
}

void LevelMarkerController::Star1IntroEvent() { AudioProxy::PlaySound("Star1"); }
void LevelMarkerController::Star2IntroEvent() { AudioProxy::PlaySound("Star2"); }
void LevelMarkerController::Star3IntroEvent() { AudioProxy::PlaySound("Star3"); }

void TapFX::Describe(TypeBuilder<TapFX>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_duration);
}

Routine TapFX::HideLater() {
    co_await Seconds(_duration);
    SetActive(false);
}

}  // namespace QFN
