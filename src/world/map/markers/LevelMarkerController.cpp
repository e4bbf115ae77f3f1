/*
 * Runs the button of one level on the map: its stars, looks, badges and pal figure, and a queue of
 * steps played one after another on a single animator. The Add methods fill the queue, Init takes
 * in the level and draws its look before those steps, and MarkerRoutine plays them, going on to
 * the next once _animationFinished is set. Star holders, badges and the pal's holder are built
 * when first needed and later hidden rather than destroyed, so that RestoreMarker can ready the
 * marker for another level. The point-of-interest badge is a component of its own, with its own
 * animator and the same level state.
 */
#include "world/map/markers/LevelMarkerController.h"

#include "assets/resources/GenericResourceProvider.h"
#include "core/analytics/Analytics.h"
#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Timeline.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/screen/MapResourceProvider.h"
#include "world/poi/POIEntity.h"
#include "world/poi/POIManager.h"

namespace QFN {
namespace {

constexpr const char* POIMarkerPrefabName = "POI.Marker";

/// Back to the first state with its parameters cleared; a switched-off animator is woken for it.
void ResetToMain(Animator* animator) {
    if (!animator) return;
    const bool wasEnabled = animator->IsEnabled();
    animator->SetEnabled(true);
    // An animator whose node is inactive is passed over here. The components that use it call this
    // again from OnEnable, when the node shows.
    if (animator->IsActiveAndEnabled()) PlayMainOrRebind(*animator, true);
    // The switch goes back to what it was, so a reset does not leave an animator on that was off
    // before.
    animator->SetEnabled(wasEnabled);
}

}  // namespace

void DirectorMap::Describe(TypeBuilder<DirectorMap>& type) {
    QFN_MEMBERS(directors);
    type.Optional({"directors"});
}

// Null for an unknown name. Empty slots in the list are passed over, and the first match wins if
// two nodes share a name.
Timeline* DirectorMap::Find(std::string_view name) const {
    for (const Ref<Timeline>& director : directors) {
        if (director && director->GetNode().name == name) return director.Get();
    }
    return nullptr;
}

void POIMarkerController::Describe(TypeBuilder<POIMarkerController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_poiImageBackground, _poiImage, _animator, OnClick);
    type.NeedsStates("_animator", {"Main"});
    type.NeedsTriggers("_animator", {"Lock", "Unlock"});
}

void POIMarkerController::Init(std::shared_ptr<PBGame::LevelState> levelState, std::shared_ptr<POIEntity> poiEntity,
                               std::function<void(const std::string&)> onClickCallback) {
    _levelState = std::move(levelState);
    _poiEntity = std::move(poiEntity);
    _onClickCallback = std::move(onClickCallback);
    // This may run while the badge is still inactive, as SetupPOIMarker activates it only after
    // Init. OnEnable then calls it again.
    VisualizeState();
}

// Without a level state the badge is shut, and without an entity one won stage opens it. With an
// entity, Built is enough by itself, but Unlock also needs the entity to be unlocked: Unlock on a
// locked entity still gives false.
bool POIMarkerController::IsUnlocked() const {
    if (!_levelState) return false;
    if (!_poiEntity) return _levelState->Stage >= 1;
    return (_levelState->POIMarkerState == POIMarkerStateType::Unlock &&
            _poiEntity->LockState() == POIEntityLockState::Unlocked) ||
           _levelState->POIMarkerState == POIMarkerStateType::Built;
}

void POIMarkerController::VisualizeState() {
    // The reset comes first, so that the trigger below starts from the first state and not from
    // the lock or unlock shown before.
    ResetToMain(_animator.Get());
    SafeSetTrigger(_animator.Get(), IsUnlocked() ? "Unlock" : "Lock");
}

void POIMarkerController::OnClick() {
    // Without an entity the uid is empty, and the event and the callback still go out with it.
    const std::string uid = _poiEntity ? _poiEntity->Uid() : std::string();
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "wanderfeed_level", uid));
    if (_onClickCallback) _onClickCallback(uid);
}

void POIMarkerController::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (_poiImage) _poiImage->sprite = Asset<Sprite>(std::move(sprite));
}

void POIMarkerController::SetBackgroundSprite(std::shared_ptr<const Sprite> sprite) {
    if (_poiImageBackground) _poiImageBackground->sprite = Asset<Sprite>(std::move(sprite));
}

void LevelMarkerController::Describe(TypeBuilder<LevelMarkerController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _iconsHolders, _poiMarkerT, _buttonRootTransform, _animalHolderPrefab, _animator, _canvas,
                _delayBeforeStartAnimation, _delayBeforeUnlockAnimation, _dailyEventMarkerPrefab, _visitorIconPrefab,
                _directors, _animalSize);
    QFN_MEMBERS(_completedLevelAnimalAnimationName, _waitingForCompetionLevelAnimalAnimationName, _star1Prefab,
                _star2Prefab, _star3Prefab, _levelNumberObject, _confettiFxPrefab, _forceNoAnimation, _lockedLook,
                _openLook, _pin);
    QFN_MEMBERS(OnClick, AnimationFinished, Star1IntroEvent, Star2IntroEvent, Star3IntroEvent);
    // PlayStep and SetupVisitorIcon check these two for null before they use them. The star and
    // animal holder prefabs are used unchecked and have to be set.
    type.Optional({"_visitorIconPrefab", "_confettiFxPrefab"});
    // These are the states that PlayStep, AddStageAnimation and Refuse ask for by name. A new step
    // that plays another state needs its name here too.
    type.NeedsStates("_animator", {"Main", "Landing_Intro", "Landing_Intro_Special", "UnlockLevel", "OneStar_Intro",
                                   "TwoStar_Intro", "ThreeStar_Intro", "Refuse"});
    // MarkerRoutine waits for this event after each step that plays a clip. A clip that lacks it
    // would hold the queue, and IsAnimating would stay true.
    type.NeedsEvents("_animator", {"AnimationFinished"});
    type.NeedsSounds(
        {"Star1", "Star2", "Star3", "Match3LevelButtonTap", "GenericLockedButtonTap", "Next10LevelsUnlocking"});
}

// Picks the clip now and plays it later: stage 2 gives States[1], TwoStar_Intro. For a stage
// outside 1 to 3 the step is queued all the same, and with an empty clip name PlayStep ends it at
// once.
void LevelMarkerController::AddStageAnimation(int stage) {
    if (_forceNoAnimation) return;
    static constexpr const char* States[] = {"OneStar_Intro", "TwoStar_Intro", "ThreeStar_Intro"};
    if (stage >= 1 && stage <= 3) {
        _progressAnimationName = States[stage - 1];
        _progressAnimationStage = stage;
    }
    // Init reads this flag to draw one stage fewer than was won, which is why the step must be
    // queued before Init.
    _stageAnimation = true;
    _animationsList.push_back(Step::Stage);
}

void LevelMarkerController::AddUnlockAnimation(bool withDelay) {
    // The flag keeps the level looking locked until the unlock has played. It is set even when
    // nothing is queued; MarkerRoutine then finds an empty list with the flag up and plays the
    // unlock from there.
    _waitingForPlayAnimation = true;
    if (!_forceNoAnimation) _animationsList.push_back(withDelay ? Step::DelayedUnlock : Step::Unlock);
}

void LevelMarkerController::Init(const FBConfig::LevelConfig& levelConfig, LevelStatePtr state,
                                 LevelMarkerManager& manager, POIManager& poiManager, ILoadableGroup& fragment,
                                 const GenericConfigDependentResourceProvider& genericResourceProvider,
                                 const MapResourceProvider& mapResourceProvider, bool isDailyEvent,
                                 const Signal<const std::string&>& poiMarkerCallback) {
    _fragment = &fragment;
    // A copy is kept because the parameter is moved into the base class below. From there on the
    // code has to read _levelState, as state is null.
    _levelState = state;
    _levelConfig = levelConfig;
    // Both providers are held as plain pointers and read again by SetupPOIMarker and LoadAnimal,
    // so they must outlive the marker's use of them.
    _genericResourceProvider = &genericResourceProvider;
    _mapResourceProvider = &mapResourceProvider;

    Node& node = GetNode();
    node.name = fmt::format("level_marker_{}_{}", state->SourceUid, state->Stage);
    SetDailyEventMarkerState(isDailyEvent);
    InteractiveItemController::Init(std::move(state), MapPoint(levelConfig.Position()), manager, fragment,
                                    MapLayer::Markers);
    if (levelConfig.Size()) node.SetSize(MapPoint(levelConfig.Size()) * fragment.Scale());
    _text->SetText(levelConfig.Name());
    SetupPOIMarker(levelConfig.PoiEntityUid(), poiManager, poiMarkerCallback);
    SetupVisitorIcon(levelConfig.VisitorTileState() >= 1);
    // With a stage step queued, the marker starts from the look before the win. For a level with 2
    // stages won it shows stage 1 here, and TwoStar_Intro brings in the second star later.
    UpdateProgress(_stageAnimation && _levelState->StagesWon() >= 1 ? _levelState->StagesWon() - 1
                                                                    : _levelState->StagesWon());
    // On a marker whose node is still inactive this shows the canvas but starts no routine.
    // OnEnable starts it once the node is switched on.
    SetActive(true);
}

void LevelMarkerController::SetupPOIMarker(const std::string& poiEntityUid, POIManager& poiManager,
                                           const Signal<const std::string&>& poiMarkerCallback) {
    // A reused marker may carry the badge of its last level, so the badge is hidden when the new
    // level has no point of interest.
    if (poiEntityUid.empty()) {
        if (_poiMarkerController) _poiMarkerController->GetNode().SetActive(false);
        return;
    }
    const auto entity = poiManager.GetEntity(poiEntityUid);
    if (!entity) return BDebug::LogError(LogCat::General, "Missing poi entity: {} ({})", poiEntityUid, GetNode().name);
    // The badge is made once per marker and then serves one level after another; later calls only
    // give it new sprites and a new state.
    if (!_poiMarkerController) {
        const auto prefab = _mapResourceProvider->GetPreloaded<Template>(POIMarkerPrefabName);
        if (!prefab) return BDebug::LogError(LogCat::General, "Missing POI marker prefab ({})", GetNode().name);
        Node& badge = prefab->Instantiate(_poiMarkerT.Get());
        _poiMarkerController = badge.Get<POIMarkerController>();
        if (!_poiMarkerController) {
            // The instance is already in the tree at this point, so it is destroyed before giving
            // up and leaves no stray node under the marker.
            badge.Destroy();
            return BDebug::LogError(LogCat::General,
                                    "POI marker prefab doesn't have poi marker controller script attached ({})",
                                    GetNode().name);
        }
    }
    const auto [icon, background] = _genericResourceProvider->GetCategorySprites(entity->CategoryUid());
    // One of the two sprites is enough to go on; the badge is given up only when both are missing.
    if (!icon && !background) {
        return BDebug::LogError(LogCat::General, "Missing category sprites: {} ({})", entity->CategoryUid(),
                                GetNode().name);
    }
    _poiMarkerController->SetSprite(icon);
    _poiMarkerController->SetBackgroundSprite(background);
    _poiMarkerController->GetNode().SetParent(_poiMarkerT.Get());
    // The callback holds the signal's address and not a copy, so the signal has to live as long as
    // the badge can be tapped.
    const Signal<const std::string&>* callback = &poiMarkerCallback;
    _poiMarkerController->Init(_levelState, entity, [callback](const std::string& uid) { callback->Emit(uid); });
    _poiMarkerController->GetNode().SetActive(true);
}

// False means that no badge is showing and the tap is still open for the caller to handle. The
// badge takes the tap whether it is locked or not.
bool LevelMarkerController::TryHandlePOIMarkerClick() {
    if (!_poiMarkerController || !_poiMarkerController->GetNode().IsActiveInTree()) return false;
    _poiMarkerController->OnClick();
    return true;
}

void LevelMarkerController::SetDailyEventMarkerState(bool isActive) {
    // The node is made the first time a level needs it. A call with false on a marker without one
    // makes nothing.
    if (!_dailyEventMarker && isActive && _dailyEventMarkerPrefab)
        _dailyEventMarker = &_dailyEventMarkerPrefab->Instantiate(&GetNode());
    if (_dailyEventMarker) _dailyEventMarker->SetActive(isActive);
}

void LevelMarkerController::SetupVisitorIcon(bool visitorActive) {
    if (visitorActive && _visitorIconPrefab) {
        if (!_visitorIcon) {
            _visitorIcon = &_visitorIconPrefab->Instantiate(&GetNode());
            _visitorIcon->SetAsLastSibling();
        }
        _visitorIcon->SetActive(true);
    } else if (_visitorIcon) {
        _visitorIcon->SetActive(false);
    }
}

// Returns the holder for one stage and builds it if the marker has none yet. Any stage other than
// 1 or 2 is taken as 3, so callers must keep to 1 to 3.
Node& LevelMarkerController::StarHolder(int stage) {
    Ref<Node>& holder = stage == 1 ? _starHolder1 : stage == 2 ? _starHolder2 : _starHolder3;
    if (holder) return *holder;
    const Asset<Template>& prefab = stage == 1 ? _star1Prefab : stage == 2 ? _star2Prefab : _star3Prefab;
    holder = &prefab->Instantiate(_buttonRootTransform.Get());
    holder->SetAsLastSibling();
    // The new holder has just gone to the end of the children, so the level number is moved behind
    // it again to stay last.
    _levelNumberObject->SetAsLastSibling();
    holder->name = fmt::format("Stars{}", stage);
    // This only rises, also when the marker later shows a level with fewer stars. The manager
    // files the marker in its pool by this value.
    _visibleStage = std::max(_visibleStage, static_cast<Stage>(stage));
    return *holder;
}

void LevelMarkerController::UpdateProgress(int stage) {
    // Only the holder of exactly this stage is on. Stage 2 switches holder 2 on and hides 1 and 3
    // if they exist; stage 0 hides them all and builds none.
    for (int k = 1; k <= 3; ++k) {
        const Ref<Node>& holder = k == 1 ? _starHolder1 : k == 2 ? _starHolder2 : _starHolder3;
        if (k == stage) {
            StarHolder(k).SetActive(true);
        } else if (holder) {
            holder->SetActive(false);
        }
    }
    // The icons count from 0 and the stages from 1, so stage 3 shows icon 2, and stage 0 matches
    // no index and hides every icon.
    for (int i = 0; i < std::ssize(_iconsHolders); ++i) _iconsHolders[i]->SetActive(i == stage - 1);
    UpdateLook(stage);
}

// With stars on show all three looks are off. At stage 0 either the locked look is on, or the open
// look together with the pin. While an unlock is pending even a playable level counts as locked,
// so that its animation has something to open.
void LevelMarkerController::UpdateLook(int stage) {
    const bool isOpen =
        _levelState && _levelState->StateType() == LevelStateType::AvailableToPlay && !_waitingForPlayAnimation;
    _lockedLook->SetActive(stage == 0 && !isOpen);
    _openLook->SetActive(stage == 0 && isOpen);
    _pin->SetActive(stage == 0 && isOpen);
}

void LevelMarkerController::ShowCurrentStars() {
    if (_levelState) UpdateProgress(_levelState->StagesWon());
}

void LevelMarkerController::SetupAnimal(LevelAnimalState animalState, const std::string& animalUid) {
    if (animalState == LevelAnimalState::None) {
        if (_animalHolder) _animalHolder->SetActive(false);
        return;
    }
    if (animalUid.empty()) {
        BDebug::LogError(LogCat::General, "Trying to show animal with missing uid at: {} ({})",
                         _levelState ? std::string(_levelState->SourceUid) : std::string(), GetNode().name);
        if (_animalHolder) _animalHolder->SetActive(false);
        return;
    }
    if (!_animalHolder) {
        // The holder starts inactive and is switched on only after LoadAnimal, so the figure is in
        // place and scaled before it can be seen.
        _animalHolder = &_animalHolderPrefab->InstantiateInactive(_buttonRootTransform.Get());
        _animalHolder->SetAsFirstSibling();
        _levelNumberObject->SetAsLastSibling();
    } else {
        _animalHolder->SetActive(false);
    }
    LoadAnimal(animalState, animalUid);
    if (!_animalHolder->IsActive()) {
        _animalHolder->SetAsFirstSibling();
        _animalHolder->SetActive(true);
    }
}

void LevelMarkerController::LoadAnimal(LevelAnimalState animalState, const std::string& animalUid) {
    // A marker that gets the same pal again keeps the figure it has, instead of destroying it and
    // making an equal one.
    if (_animal && _animalInstanceUid == animalUid) return;
    if (_animal) _animal->Destroy();
    _animal = nullptr;
    // The uid is cleared together with the figure, so that the two still agree if no template is
    // found below.
    _animalInstanceUid.clear();
    const auto figure = _mapResourceProvider ? _mapResourceProvider->GetPreloaded<Template>(animalUid) : nullptr;
    if (!figure) return;
    _animal = &figure->Instantiate(_animalHolder.Get());
    _animalInstanceUid = animalUid;
    _animal->SetLocalPosition({0, 0, 0});
    _animal->SetScale(_animalSize);
    const std::string& loop = animalState == LevelAnimalState::Completed ? _completedLevelAnimalAnimationName
                                                                         : _waitingForCompetionLevelAnimalAnimationName;
    // A figure without a rig, or whose rig lacks this animation, is shown without the loop.
    if (auto* rig = _animal->Get<Rig>(); rig && rig->HasAnimation(loop)) rig->SetAnimation(0, loop, true);
}

// At most one routine runs per marker, since two would share the step list and the finished flag.
// Whoever stops the routines must also clear _markerAnimationInProgress, or this would start
// nothing more.
void LevelMarkerController::StartMarkerRoutine() {
    if (!_markerAnimationInProgress && GetNode().IsActiveInTree()) StartRoutine(MarkerRoutine());
}

// Plays the queued steps in order and ends with the stars the level really has. An example: for
// Landing then DelayedUnlock, the landing clip plays to its end, the delay passes, the unlock clip
// plays, and only then does the open look with its pin come from ShowCurrentStars.
Routine LevelMarkerController::MarkerRoutine() {
    if (_animationsList.empty()) {
        // An unlock can be pending with no step in the list: after AddUnlockAnimation on a marker
        // that takes no animations, or when StopAnimations or OnDisable has emptied the list. It
        // is played here without the delay.
        if (_waitingForPlayAnimation) {
            _markerAnimationInProgress = true;
            _animator->SetEnabled(true);
            co_await PlayStep(Step::Unlock);
            _waitingForPlayAnimation = false;
            _markerAnimationInProgress = false;
        }
        ShowCurrentStars();
        co_return;
    }
    _markerAnimationInProgress = true;
    // The loop goes by index and reads the size afresh, because the list may grow while the
    // routine is suspended. A step added meanwhile is played too, and no iterator is left
    // dangling.
    for (size_t i = 0; i < _animationsList.size(); ++i) {
        // Cleared before the step starts, so that an event left from an earlier clip cannot end
        // this one.
        _animationFinished = false;
        co_await PlayStep(_animationsList[i]);
        co_await Until([this] { return _animationFinished; });
        _animationFinished = false;
        if (_animationsList[i] == Step::Unlock || _animationsList[i] == Step::DelayedUnlock)
            _waitingForPlayAnimation = false;
    }
    _animationsList.clear();
    PlayMain(*_animator);
    _markerAnimationInProgress = false;
    ShowCurrentStars();
}

// Brings a step up to the start of its clip and returns; waiting for the clip's end is left to
// MarkerRoutine.
Routine LevelMarkerController::PlayStep(Step step) {
    switch (step) {
        case Step::Landing:
            _animator->SetEnabled(true);
            if (!_confetti && _confettiFxPrefab) {
                _confetti = &_confettiFxPrefab->Instantiate(&GetNode());
                _confetti->name = "Confetti";
            }
            PlayMainOrRebind(*_animator, true);
            _animator->Play("Landing_Intro");
            co_await NextFrame();
            break;
        case Step::SpecialLanding:
            _animator->SetEnabled(true);
            _animator->Play("Landing_Intro_Special");
            co_await NextFrame();
            break;
        case Step::DelayedUnlock:
            // The delay counts only from the end of a screen transition, so that the unlock is not
            // spent while the map is covered.
            co_await While([this] { return Manager && static_cast<LevelMarkerManager&>(*Manager).IsCovered(); });
            co_await Seconds(_delayBeforeUnlockAnimation);
            [[fallthrough]];
        case Step::Unlock:
            co_await NextFrame();
            _animator->SetEnabled(true);
            // The waiting flag is still up here, so this gives the locked look and hides the pin.
            // The lines below then swap the locked look for the open one.
            UpdateLook(0);
            if (!_iconsHolders.empty()) _iconsHolders[0]->SetActive(true);
            // The open look lands with the animation.
            _openLook->SetActive(true);
            _lockedLook->SetActive(false);
            _animator->Play("UnlockLevel");
            break;
        case Step::Stage: {
            co_await While([this] { return Manager && static_cast<LevelMarkerManager&>(*Manager).IsCovered(); });
            co_await Seconds(_delayBeforeStartAnimation);
            // There is no clip to send the event, so the flag is set by hand. Otherwise
            // MarkerRoutine would wait on this step without end.
            if (_progressAnimationName.empty()) {
                _animationFinished = true;
                co_return;
            }
            // The stars won before stay, and the new one stamps itself in.
            for (int k = 1; k <= _progressAnimationStage; ++k) StarHolder(k).SetActive(k == _progressAnimationStage);
            for (int i = 0; i < std::ssize(_iconsHolders); ++i)
                _iconsHolders[i]->SetActive(i == _progressAnimationStage - 1);
            UpdateLook(_progressAnimationStage);
            _animator->SetEnabled(true);
            _animator->Rebind();
            _animator->Play(_progressAnimationName);
            break;
        }
    }
}

// Drops the queued steps but leaves _waitingForPlayAnimation as it is, so that an unlock cut short
// is still played when the marker shows again.
void LevelMarkerController::StopAnimations() {
    StopRoutines();
    _animationsList.clear();
    ResetToMain(_animator.Get());
    _markerAnimationInProgress = false;
}

void LevelMarkerController::RestoreMarker(bool cleanAnimationsList) {
    StopRoutines();
    ResetToMain(_animator.Get());
    if (cleanAnimationsList) _animationsList.clear();
    // Without a level state OnEnable starts no routine, so a marker at rest stays still until its
    // next Init.
    _levelState = nullptr;
    _markerAnimationInProgress = false;
    _waitingForPlayAnimation = false;
    // A reused marker starts from the stars of its new level.
    _stageAnimation = false;
    _progressAnimationName.clear();
    if (_animalHolder) _animalHolder->SetActive(false);
    if (_visitorIcon) _visitorIcon->SetActive(false);
}

void LevelMarkerController::SetActive(bool value) {
    _canvas->SetActive(value);
    if (!value) return StopAnimations();
    StartMarkerRoutine();
}

// Also starts the steps of a marker that was set up while inactive: the manager calls Init first
// and activates the node afterwards.
void LevelMarkerController::OnEnable() {
    ResetToMain(_animator.Get());
    if (_levelState && _canvas->IsActive()) StartMarkerRoutine();
}

void LevelMarkerController::OnDisable() {
    StopRoutines();
    _animationsList.clear();
    // Stopping the routines cuts MarkerRoutine off before it can clear this itself.
    _markerAnimationInProgress = false;
}

std::optional<Promise<>> LevelMarkerController::PlayDirector(std::string_view directorName) {
    Timeline* director = _directors.Find(directorName);
    if (!director) {
        BDebug::LogError(LogCat::General, "Can't find proper director with name: {} ({})", directorName,
                         GetNode().name);
        return std::nullopt;
    }
    // One timeline is watched at a time, so the handler of the one before is taken off first.
    if (_stoppingDirector) _stoppingDirector->stopped.RemoveAll(this);
    _stoppingDirector = director;
    Promise<> done;
    // The handler is added before Play, so that even a timeline that stops at once is noticed.
    director->stopped.Add(this, [this, director, done] {
        director->stopped.RemoveAll(this);
        if (_stoppingDirector.Get() == director) _stoppingDirector = nullptr;
        done.Resolve();
    });
    director->Play();
    return done;
}

void LevelMarkerController::ForceNoAnimation() {
    RestoreMarker(true);
    if (_animator) _animator->Play("Main");
}

void LevelMarkerController::TemporaryDisable(bool disable) {
    if (!disable) {
        // Comes back one stage short of the wins: 3 won shows 2, and the maximum keeps a level
        // with none at 0.
        if (_levelState) UpdateProgress(std::max(_levelState->StagesWon() - 1, 0));
        return;
    }
    // ForceNoAnimation goes through RestoreMarker, which drops the level state. It is held here
    // and put back, so that the later call with false still knows the level.
    const std::shared_ptr<PBGame::LevelState> state = _levelState;
    ForceNoAnimation();
    _levelState = state;
    for (const Ref<Node>& holder : {_starHolder1, _starHolder2, _starHolder3}) {
        if (holder) holder->SetActive(false);
    }
    for (const Ref<Node>& icon : _iconsHolders) icon->SetActive(false);
}

// The smallest rectangle around the button and the children of its visible star holders. If the
// button spans x from 100 to 200 and a star reaches from 90 to 120, the area runs from 90 to 200.
// Nothing is returned while the node is inactive.
std::optional<Rect> LevelMarkerController::ScreenArea() const {
    const Node& node = GetNode();
    if (!node.IsActiveInTree()) return std::nullopt;
    const auto bounds = [](const Node& part) {
        return System<Renderer>().ViewOf(part).ScreenBounds(part.LocalRect(), part.WorldMatrix());
    };
    Rect area = bounds(node);
    for (const Ref<Node>& holder : {_starHolder1, _starHolder2, _starHolder3}) {
        if (!holder || !holder->IsActiveInTree()) continue;
        for (const Node* star : holder->Children()) {
            const Rect drawn = bounds(*star);
            area = Rect::FromMinMax(glm::min(area.Min(), drawn.Min()), glm::max(area.Max(), drawn.Max()));
        }
    }
    return area;
}

void LevelMarkerController::Refuse() {
    // Skipped while steps are playing or queued, as it would cut off the clip that MarkerRoutine
    // is waiting for.
    if (!IsAnimating()) _animator->Play("Refuse");
}

void LevelMarkerController::Star1IntroEvent() { AudioProxy::PlaySound("Star1"); }
void LevelMarkerController::Star2IntroEvent() { AudioProxy::PlaySound("Star2"); }
void LevelMarkerController::Star3IntroEvent() { AudioProxy::PlaySound("Star3"); }

void TapFX::Describe(TypeBuilder<TapFX>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_duration);
}

// Started from OnEnable, so each time the effect is shown again it gets the full duration anew.
Routine TapFX::HideLater() {
    co_await Seconds(_duration);
    SetActive(false);
}

void LevelMarkerStarTransform::Describe(TypeBuilder<LevelMarkerStarTransform>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(StarTransform);
}

}  // namespace QFN
