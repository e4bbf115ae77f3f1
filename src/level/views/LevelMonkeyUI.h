#pragma once

#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "level/screen/LevelRevealer.h"

namespace QFN {

class Animator;
class Button;
class GenericSpeechBubble;
class IEventDispatcher;
class StealingManager;
class Text;
class UIProgressBarComponent;

/// The mascot on the level screen: the hats collected towards the city's target, a check mark once it is reached,
/// and a bubble that tells how many are missing. Hidden for the whole level while stealing is not ready. A part of the
/// level screen, registered in the level's context.
class LevelMonkeyUI : public Component,
                      public IContextInitializable,
                      public ILevelRevealObserver,
                      public IContextReleasable {
public:
    static void Describe(TypeBuilder<LevelMonkeyUI>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void OnLevelRevealStart() override;

    void AddVaduScores(int score, bool importantChange);
    void InfoButtonHandler() { ShowInfoPanel(); }
    void ProgressButtonHandler();
    void ShowInfoPanel();
    /// Whether the target is reached.
    bool UpdateCheckmarkVisibility();
    /// For the helping hands' picture mode, which needs the screen to itself.
    void HelpingHandsLevelReveal();
    void OnRemainingHatsCountReset();

private:
    void ShowBar();

    float _activateAfterDelay = 3;
    Ref<Animator> _animator;
    Ref<Animator> _reactionAnimator;
    std::string _onCollectReactionTrigger = "collected";
    std::string _fullProgressReactionAnimatorParameter = "isFull";
    std::string _levelEndReactionTrigger = "levelEnd";
    Ref<UIProgressBarComponent> _progressBar;
    Ref<Button> _infoButton;
    Ref<Text> _infoText;
    Ref<GenericSpeechBubble> _speechBubble;
    Ref<Button> _progressShowButton;
    float _durationOfProgressBarNumberChangeAnimation = 0.5f;
    Ref<Node> _checkMark;
    Ref<Node> _progressText;

    int _lastDisplayedScore = 0;
    Service<StealingManager> _stealingManager;
    Service<IEventDispatcher> _eventDispatcher;
    Tween _appearance;
};

}  // namespace QFN
