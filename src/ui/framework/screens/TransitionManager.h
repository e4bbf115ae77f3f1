#pragma once

#include "engine/animation/Tween.h"
#include "ui/framework/screens/Transitions.h"

namespace QFN {

class AnimatorShowable;
class IConfig;
class Slider;
class Text;

/// How the screen that is left fades out, in seconds.
struct ScreenFadeOutParams {
    float PreFadePauseTime = 0;
    float FadeOutTime = 0;
};

/// Covers each change of screen with the transition that ScreenConfig gives its target, or else a curtain, and shows
/// the bar with its tips. A component of the main scene, driven by the screens manager.
class TransitionManager : public Component, public IContextInitializable {
public:
    static constexpr float ShowTipsTime = 7;
    static constexpr float PreFadeOutPause = 0;
    static constexpr float FadeOutTime = 0.5f;

    static void Describe(TypeBuilder<TransitionManager>& type);

    void InitializeByContext(IContext& context) override;
    /// The context of the player's game, where the transitions find what the game runs, such as its events.
    void SetDefaultContext(IContext& context) { _gameContext = &context; }
    Promise<> Preload();
    /// Once the configs are loaded: makes the kinds that they name, and loads them.
    void Load(const IConfig& config);

    [[nodiscard]] bool IsReady(std::string_view uid) const;
    ScreenFadeOutParams BeginTransition(ScreenType screen, ScreenType previousScreen);
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] bool ShouldShowProgressBar() const;
    [[nodiscard]] bool CanShowProgressBar() const;
    void SetProgressValue(float value);
    [[nodiscard]] float ProgressFillDuration() const { return _progressTweenTime; }
    Routine EndTransition();

private:
    [[nodiscard]] TransitionData DataOf(std::string_view prefabs) const;
    void ReadConfig(const IConfig& config);
    void TryEnableLoadingBar();
    void ShowNewTip();

    Ref<Node> _transitionsHolder;
    /// Covers a change that no picture of its own covers.
    Ref<AnimatorShowable> _curtain;
    Ref<Node> _progressBarHolder;
    Ref<Slider> _progressBar;
    Ref<Text> _progressBarText;
    /// Shown on the way to a city other than the newest.
    Ref<TransitionPrefab> _loadingBar;
    Curve _progressEase = Ease::OutCubic;
    float _progressTweenTime = 1;
    std::vector<std::string> _tipsIds;
    /// What the bundles log while a change loads them; shown only during one, and emptied at its end.
    Ref<Text> _bundlesLogsText;

    Ref<IContext> _context;
    Ref<IContext> _gameContext;
    OrderedMap<std::string, std::shared_ptr<ITransition>> _implementationsByKey;
    std::shared_ptr<ITransition> _noTransition;
    std::shared_ptr<ITransition> _currentTransition;
    bool _isReady = false;
    /// None while no transition runs.
    ScreenType _previousScreen = ScreenType::None;
    ScreenType _nextScreen = ScreenType::None;
    RoutineHandle _showTipsTween;
    Tween _currentProgressTween;
    float _progressTarget = 0;
};

}  // namespace QFN
