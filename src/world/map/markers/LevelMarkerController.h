#pragma once

#include "config/fb/LevelTables.h"
#include "world/cities/ILocation.h"
#include "world/map/markers/InteractiveItemsManager.h"

namespace QFN {

class Animator;
class LevelMarkerManager;
class Template;
class Text;

QFN_ENUM(LevelAnimalState, int, None, WaitingForCompletion, Completed);

/// The button of one level on the map, with its stars, its pal, and the player's pin if it is the next to play. The
/// marker manager uses it for one level after another.
class LevelMarkerController : public InteractiveItemController<PBGame::LevelState> {
public:
    static void Describe(TypeBuilder<LevelMarkerController>& type);

    /// These queue what the next Init plays, in order.
    void AddLandingAnimation() { _animations.push_back({Step::Landing, "Landing_Intro"}); }
    void AddLandingLastAnimation() { _animations.push_back({Step::Landing, "Landing_Intro_Special"}); }
    void AddStageAnimation(int stage);
    void AddUnlockAnimation(bool withDelay);

    void Init(const FBConfig::LevelConfig& levelConfig, LevelStatePtr state, LevelMarkerManager& manager,
              ILoadableGroup& fragment);
    /// Drops the animations that are still to come.
    void RestoreMarker();
    void SetupAnimal(LevelAnimalState animalState, const Template* figure);
    void SetupVisitorIcon(bool visitorActive) { _visitorIcon->SetActive(visitorActive); }
    /// The level is one of the daily tour's, still to win.
    void SetupDailyEventBadge(bool isDailyEventLevel) {
        if (_dailyEventBadge) _dailyEventBadge->SetActive(isDailyEventLevel);
    }

    [[nodiscard]] bool IsAnimating() const { return !_animations.empty(); }
    /// Shakes its head.
    void Refuse();

private:
    enum class Step { Landing, Stage, Unlock };
    struct QueuedAnimation {
        Step step;
        const char* state;
        float delay = 0;
    };

    void OnDisable() override { RestoreMarker(); }
    Routine MarkerRoutine();
    [[nodiscard]] bool IsQueued(Step step) const;
    /// As the level is, less what an animation has yet to show.
    void UpdateProgress();

    void AnimationFinished() { _animationFinished = true; }
    void Star1IntroEvent();
    void Star2IntroEvent();
    void Star3IntroEvent();

    Ref<Text> _text;
    Ref<Animator> _animator;
    Ref<Node> _lockedLook, _openLook, _pin, _starsHolder, _visitorIcon, _animalHolder, _dailyEventBadge;
    /// One of each for every stage won.
    std::vector<Ref<Node>> _iconsHolders, _stars;
    float _delayBeforeStartAnimation = 2, _delayBeforeUnlockAnimation = 2;
    float _animalSize = 0.3f;
    std::string _completedLevelAnimalAnimationName, _waitingForCompetionLevelAnimalAnimationName;

    Ref<LevelMarkerManager> _manager;
    /// The first is playing if `_isPlaying`, and else waiting for its turn.
    std::vector<QueuedAnimation> _animations;
    bool _isPlaying = false, _animationFinished = false;
    Ref<Node> _animal;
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

}  // namespace QFN
