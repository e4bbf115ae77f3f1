#pragma once

#include <functional>
#include <optional>

#include "board/render/LevelLinks.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "match3/model/Coords.h"

namespace QFN {

class ITutorialManager;

class Animator;
class Button;
class DoFlyAnimator;
class ExtraBoostersHelper;
class GameController;
class GenericSpeechBubble;
class IEventDispatcher;
class IVibrationsWrapper;
class Image;
class Level;
class LockManager;
class SuperBoostSystem;

namespace Match3 {
class FxRenderer;
class IGridController;
class RendererContainers;
}  // namespace Match3

/// The super boost's meter on the level screen: a round bar that stars fly into as power-ups go off, and a button that
/// sends a colour bomb to the board once it is full. Owned by a node of the level screen, and registered in each
/// level's context.
class SuperBoostPanelController : public Component, public IContextInitializable, public Match3::ISuperBoostLauncher {
public:
    static constexpr auto LightningStrikeBooster = "lightningstrike";
    static constexpr float StarFlightTime = 0.65f;

    static void Describe(TypeBuilder<SuperBoostPanelController>& type);

    void InitializeByContext(IContext& context) override;
    void Show();
    void Hide();
    void ResetOnRetry(const Level& level);
    /// For the action log: flies the star and places the bomb, then completes. Neither locks input nor empties the
    /// meter; without a free cell or while locked it completes at once.
    void UseColorBombAsSuperBoost(std::optional<Match3::Coords> position, std::function<void()> onComplete) override;
    /// The bar's tip, in the world.
    [[nodiscard]] Vec2 GetProgressBarThumbnailPos() const;
    [[nodiscard]] float Fill() const;
    [[nodiscard]] bool IsBoostLocked() const { return _boostLocked; }

private:
    void Update() override;

    void OnProgressIncreasedHandler();
    void OnProgressResetHandler();
    void LaunchStarFillingTo(float progress, int stepsCount);
    void LaunchProgressBarFillingTo(float progress);
    void InstantSetProgressBarFillingTo(float progress);
    void UseSuperBoostButtonHandler();
    void OnInfoButtonHandler();
    /// The helping-hands picture takes the screen: the panel stops explaining itself.
    void OnHelpingHandsAnimateGrid();
    [[nodiscard]] std::optional<Match3::Coords> GetTargetCellPosForPlacingBolt() const;
    void LaunchStarFromHudButtonToCell(Match3::Coords cell, std::function<void()> onComplete);
    [[nodiscard]] Node* SpawnStar() const;
    /// Flies stars with the panel's timing and sound; `onLanded` hears the index of each that lands.
    void LaunchStars(Vec2 from, Vec2 to, int stepsCount, std::function<void(int)> onLanded);

    float _starFlyStepsDelay = 0.1f;
    float _starFlyMinPrepOffset = 0;
    float _starFlyMaxPrepOffset = 0.2f;
    Ease _starFlyEaseType = Ease::Linear;
    float _secondsToHideProgressBar = 1;
    float _soundDelay = 0.05f;
    std::string _startSoundUid = "TileKindFly";
    Ref<Image> _progressBarImage;
    Ref<Node> _fakeThumbTransform;
    Ref<Animator> _progressBarAnimator;
    Ref<Button> _useSuperBoostButton;
    Ref<Button> _infoButton;
    Ref<GenericSpeechBubble> _genericSpeechBubble;
    Ref<Node> _lockedHolder;
    Ref<Node> _unlockedHolder;

    bool _prevAllowedToUse = false;
    Tween _currentPbTweener;
    Tween _fadeTweener;
    bool _boostLocked = false;

    Service<LockManager> _lockManager;
    Service<ITutorialManager> _tutorialManager;
    Service<IVibrationsWrapper> _vibrations;
    Service<DoFlyAnimator> _starFlyAnimator;
    Service<Match3::FxRenderer> _fxRenderer;
    Service<Match3::RendererContainers> _rendererContainers;
    Service<Match3::IGridController> _gridController;
    Service<SuperBoostSystem> _superBoostSystem;
    Service<IEventDispatcher> _eventDispatcher;
    Service<ExtraBoostersHelper> _extraBoostersHelper;
    Service<GameController> _gameController;
};

}  // namespace QFN
