#pragma once

#include <optional>

#include "account/level/ILocation.h"
#include "config_tables/LevelTables.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Promise.h"
#include "match3/model/Stage.h"
#include "world/map/markers/InteractiveItemsManager.h"

namespace QFN {

class Animator;
class GenericConfigDependentResourceProvider;
class Image;
class LevelMarkerManager;
class MapResourceProvider;
class POIEntity;
class POIManager;
class Template;
class Text;
class Timeline;
struct Sprite;

QFN_ENUM(LevelAnimalState, int, None, WaitingForCompletion, Completed);

/// The timelines of a marker, each by the name of its node.
struct DirectorMap {
    static void Describe(TypeBuilder<DirectorMap>& type);

    [[nodiscard]] Timeline* Find(std::string_view name) const;

    std::vector<Ref<Timeline>> directors;
};

/// The badge of a level's point of interest on its marker: shut until the point of interest opens.
class POIMarkerController : public Component {
public:
    static void Describe(TypeBuilder<POIMarkerController>& type);

    void Init(std::shared_ptr<PBGame::LevelState> levelState, std::shared_ptr<POIEntity> poiEntity,
              std::function<void(const std::string&)> onClickCallback);
    void OnClick();
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    void SetBackgroundSprite(std::shared_ptr<const Sprite> sprite);
    void VisualizeState();
    [[nodiscard]] bool IsUnlocked() const;

private:
    void OnEnable() override {
        if (_levelState) VisualizeState();
    }

    Ref<Image> _poiImageBackground, _poiImage;
    Ref<Animator> _animator;
    std::shared_ptr<PBGame::LevelState> _levelState;
    std::shared_ptr<POIEntity> _poiEntity;
    std::function<void(const std::string&)> _onClickCallback;
};

/// The button of one level on the map, with its stars, its badges, its pal, and the player's pin if it is the next to
/// play. The marker manager uses it for one level after another.
class LevelMarkerController : public InteractiveItemController<PBGame::LevelState> {
public:
    static void Describe(TypeBuilder<LevelMarkerController>& type);

    /// These queue what the marker plays next, in order; the manager calls them before Init.
    void AddLandingAnimation() { _animationsList.push_back(Step::Landing); }
    void AddLandingLastAnimation() { _animationsList.push_back(Step::SpecialLanding); }
    void AddStageAnimation(int stage);
    void AddUnlockAnimation(bool withDelay);

    void Init(const FBConfig::LevelConfig& levelConfig, LevelStatePtr state, LevelMarkerManager& manager,
              POIManager& poiManager, ILoadableGroup& fragment,
              const GenericConfigDependentResourceProvider& genericResourceProvider,
              const MapResourceProvider& mapResourceProvider, bool isDailyEvent,
              const Signal<const std::string&>& poiMarkerCallback);
    /// Back to rest, before the marker is used again.
    void RestoreMarker(bool cleanAnimationsList);
    /// Shows or hides the marker's drawing; its node stays as it is.
    void SetActive(bool value);
    void SetDailyEventMarkerState(bool isActive);
    /// `animalUid` names the pal's figure among the map's preloaded templates.
    void SetupAnimal(LevelAnimalState animalState, const std::string& animalUid);
    void SetupVisitorIcon(bool visitorActive);
    /// Shows the stars of `stage` stages won.
    void UpdateProgress(int stage);
    /// Passes the tap to the point-of-interest badge, if the level has one.
    [[nodiscard]] bool TryHandlePOIMarkerClick();

    /// Settles when the named timeline has stopped; nothing for an unknown name.
    std::optional<Promise<>> PlayDirector(std::string_view directorName);
    /// Hides the stars for a while, without animating.
    void TemporaryDisable(bool disable);
    void ForceNoAnimation();

    /// The highest stage whose stars this marker has built.
    [[nodiscard]] Stage VisibleStage() const { return _visibleStage; }
    [[nodiscard]] bool IsAnimating() const { return _markerAnimationInProgress || !_animationsList.empty(); }
    /// Where its button and the stars under it are drawn on the screen, in pixels, while it shows.
    [[nodiscard]] std::optional<Rect> ScreenArea() const;
    /// Shakes its head.
    void Refuse();

private:
    enum class Step { Landing, SpecialLanding, Stage, Unlock, DelayedUnlock };

    void OnEnable() override;
    void OnDisable() override;
    void StartMarkerRoutine();
    void StopAnimations();
    Routine MarkerRoutine();
    Routine PlayStep(Step step);
    Node& StarHolder(int stage);
    void SetupPOIMarker(const std::string& poiEntityUid, POIManager& poiManager,
                        const Signal<const std::string&>& poiMarkerCallback);
    void LoadAnimal(LevelAnimalState animalState, const std::string& animalUid);
    /// As the level is, or as it was before the new star, while that waits to be shown.
    void ShowCurrentStars();
    /// The locked and open looks of a level without stars.
    void UpdateLook(int stage);

    void AnimationFinished() { _animationFinished = true; }
    void Star1IntroEvent();
    void Star2IntroEvent();
    void Star3IntroEvent();

    Ref<Text> _text;
    std::vector<Ref<Node>> _iconsHolders;
    Ref<Node> _poiMarkerT, _buttonRootTransform, _canvas, _levelNumberObject;
    Ref<Node> _lockedLook, _openLook, _pin;
    Asset<Template> _animalHolderPrefab, _dailyEventMarkerPrefab, _visitorIconPrefab, _confettiFxPrefab;
    Asset<Template> _star1Prefab, _star2Prefab, _star3Prefab;
    Ref<Animator> _animator;
    float _delayBeforeStartAnimation = 2, _delayBeforeUnlockAnimation = 2;
    DirectorMap _directors;
    float _animalSize = 0.3f;
    std::string _completedLevelAnimalAnimationName, _waitingForCompetionLevelAnimalAnimationName;
    bool _forceNoAnimation = false;

    Ref<POIMarkerController> _poiMarkerController;
    const GenericConfigDependentResourceProvider* _genericResourceProvider = nullptr;
    const MapResourceProvider* _mapResourceProvider = nullptr;
    std::optional<FBConfig::LevelConfig> _levelConfig;
    Ref<ILoadableGroup> _fragment;
    std::shared_ptr<PBGame::LevelState> _levelState;
    Ref<Node> _starHolder1, _starHolder2, _starHolder3;
    Ref<Node> _visitorIcon, _confetti, _animal, _animalHolder, _dailyEventMarker;
    std::string _progressAnimationName;
    int _progressAnimationStage = 0;
    bool _stageAnimation = false, _markerAnimationInProgress = false, _animationFinished = false,
         _waitingForPlayAnimation = false;
    std::string _animalInstanceUid;
    Ref<Timeline> _stoppingDirector;
    std::vector<Step> _animationsList;
    Stage _visibleStage = Stage::Good;
};

/// Points at a marker for a while.
class TapFX : public Component {
public:
    static void Describe(TypeBuilder<TapFX>& type);

private:
    void OnEnable() override { StartRoutine(HideLater()); }
    Routine HideLater();

    float _duration = 2;
};

/// Marks the node of one star of a marker.
class LevelMarkerStarTransform : public Component {
public:
    static void Describe(TypeBuilder<LevelMarkerStarTransform>& type);

    Ref<Node> StarTransform;
};

}  // namespace QFN
