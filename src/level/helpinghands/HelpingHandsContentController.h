// The picture of a helping-hands level: a photo of a point of interest under puzzle pieces that open as the level's
// goals progress, a coloured copy that fades in on a win, a ribbon with the place's title and two end buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "match3/model/Stage.h"

namespace QFN {

class Animator;
class AsyncImage;
class Button;
class HitArea;
class IContext;
class IEventDispatcher;
class ILocalizationManager;
class IMatch3SharedResourceProvider;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensBuilder;
class IVibrationsWrapper;
class Image;
class ImageContentCacheSystem;
class Level;
struct LevelFinishedEvent;
class POIManager;
class PoiParameterStack;
class Rig;
class Text;

namespace Match3 {
class GoalsSystem;
}  // namespace Match3

/// One piece over the photo; its animator lifts it away while "Active" is set.
class HelpingHandsPuzzleItem : public Component {
public:
    static constexpr auto ActivateHash = "Active";
    static void Describe(TypeBuilder<HelpingHandsPuzzleItem>& type);

    void ActivateRevealAnimation();
    void ResetOnRetry(const Level* level);
    void SetRevealStateInstant(bool revealed);
    void SetActiveParticles(bool active);
    [[nodiscard]] Node& SelfTransform() { return GetNode(); }

protected:
    void OnDisable() override { SetActiveParticles(false); }

private:
    Ref<Animator> _animator;
    std::vector<Ref<Node>> _particles;
};

/// The buttons under the finished picture: learn more about the place, or go back to the map.
class HelpingHandsInfoPanel : public Component {
public:
    static void Describe(TypeBuilder<HelpingHandsInfoPanel>& type);

    void Init(IContext& context);
    void ResetOnRetry(const Level& level);
    void ShowButtons();
    void HideButtons();
    /// For the lesson that points at it.
    void ShowKnowMoreButton(bool show);
    /// The learn-more action.
    void ForceFinish() { OnKnowMore(); }
    void Uninit() {}

    [[nodiscard]] Button* KnowMoreButton() const { return _knowMoreButton.Get(); }
    [[nodiscard]] Button* KeepPlayingButton() const { return _keepPlayingButton.Get(); }

private:
    void OnKnowMore();
    void OnKeepPlaying();
    void FunnelStep();
    void SetButtonsShown(bool shown);

    Ref<Button> _knowMoreButton, _keepPlayingButton;
    Ref<Animator> _knowMoreButtonAnimator, _keepPlayingButtonAnimator;
    std::vector<Ref<Node>> _buttonTransforms;
    const Level* _currentLevel = nullptr;
    std::string _tcUid;
    IPlayerManager* _playerManager = nullptr;
    INetworkStatusObserver* _networkStatusObserver = nullptr;
    IScreensBuilder* _screensBuilder = nullptr;
    PoiParameterStack* _poiParameterStack = nullptr;
};

/// The root of the template "HelpingHands". Made under the level screen's holder by the mode's controller, which
/// drives it; the daily event's picture drives it too, in its daily-event mode.
class HelpingHandsContentController : public Component {
public:
    static constexpr auto EnterBouncingHash = "EnterBouncing";
    static constexpr auto ExitBouncingHash = "ExitBouncing";
    static constexpr auto FinishTrigger = "FinishTrigger";
    static constexpr auto LevelRevealIntro = "LevelRevealIntro";
    static constexpr auto LevelTextReveal = "RevealText";
    static constexpr auto PlaneFlightAnimName = "Plane_Flight + Words";
    static constexpr auto PlaneIdleAnimName = "Plane_Flight_VIP";
    static constexpr auto ImageCacheTag = "HelpingHand";

    struct StageSkinPair {
        static void Describe(TypeBuilder<StageSkinPair>& type);
        Stage Stage = Stage::Good;
        std::string SkinName;
    };

    static void Describe(TypeBuilder<HelpingHandsContentController>& type);

    void Init(IContext& context);
    void Uninit();
    void ResetForLevel(Level& level, ILocalizationManager& localization);
    void Reveal();
    void PreFinish() { TradingCardShown.Emit(); }
    void Finish();
    void ResetContent();
    void AnimNextMatch3GoalRevealStep(bool forceFinalReveal);
    void AnimateSingleOnePuzzleItemReveal();
    void InstanSetPuzzleItemsVisualProgressState(float progress);
    void ResetBiplanePosition();
    void HideBiplane();
    void SetColoredImageVisible(bool visible);
    void ForceFinish();
    [[nodiscard]] float GetFullHeight() const;

    // Called by the template's clips.
    void StartRibbonReveal();
    void StartGridAnimate();
    void PlayRowRevealSound();

    [[nodiscard]] int ActivePuzzleItemsCount() const { return static_cast<int>(_puzzleItemsActive.size()); }
    [[nodiscard]] float CurrentRevealProgressRatio() const;
    [[nodiscard]] int TotalItemsCount() const { return _initialPuzzleCount; }
    [[nodiscard]] HelpingHandsInfoPanel* InfoPanel() const { return _infoPanel.Get(); }
    [[nodiscard]] const std::string& PreviewText() const;

    Signal<> TradingCardShown;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    void ResetPuzzleItemsData(const Level* level);
    void RevealDrawn(int count);
    void OnLevelFinished(const LevelFinishedEvent& event);
    void ShowFallbackPicture();
    [[nodiscard]] std::string PlaceTitle(const Level& level, ILocalizationManager& localization) const;
    void ScheduleEndButtons(float delay);
    void ShowEndButtons();
    void SetSkipEnabled(bool enabled);
    void FlyBiplane();

    bool _isDailyEvent = false;
    Ref<Button> _skipButton;
    Ref<HitArea> _skipButtonTouchable;
    Ref<Animator> _contentAnimator, _textAnimator;
    std::vector<Ref<Node>> _gosToActivateOnPlane;
    Ref<Node> _contentTr;
    Ref<AsyncImage> _poiImage;
    Ref<Text> _previewText;
    Ref<Image> _coloredImage;
    Ref<HelpingHandsInfoPanel> _infoPanel;
    Ref<Rig> _biplaneSkeleton, _ribbonSkeletonGraphic;
    float _planeFlightDuration = 3;
    float _colorFadeInDuration = 1;
    float _coloringStartOffset = 0;
    Curve _biplaneCurve = Curve(Ease::Linear), _biplaneCurveY = Curve(Ease::Linear);
    float _revealAnimationTime = 5;
    std::string _ribbonIdleAnimName = "Plane_Flight_VIP";
    std::string _ribbonRevealAnimName = "riddon_animation";
    std::vector<StageSkinPair> ribbonStageSkinPairs;
    Vec3 _biplaneDefaultPosition{0, 0, 0};

    std::vector<Ref<HelpingHandsPuzzleItem>> _puzzleItemsActive, _puzzleItemsInactive, _puzzleItemsTempCache;
    int _initialPuzzleCount = 0;
    int _totalStepsCount = 0;
    Tween _showInfoPanelTween, _colorTween, _revealTween, _biplaneTweenX, _biplaneTweenY;

    IEventDispatcher* _eventDispatcher = nullptr;
    IVibrationsWrapper* _vibrations = nullptr;
    IMatch3SharedResourceProvider* _resourceProvider = nullptr;
    ImageContentCacheSystem* _imageCache = nullptr;
    POIManager* _poiManager = nullptr;
    Match3::GoalsSystem* _goalsSystem = nullptr;
};

}  // namespace QFN
