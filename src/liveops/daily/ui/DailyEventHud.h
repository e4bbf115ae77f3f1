#pragma once

#include "core/context/IContext.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class DailyEventManager;
class IContext;
class IEventDispatcher;
class ILocalizationManager;
class IScreensManager;
class Image;
class ProgressBar;
class Text;

/// The daily tour's button on the city map: its progress, its state or countdown, and a bubble. A tap opens the tour,
/// or, before the player may play it, leads to the next level. The event area of the HUD shows and hides it.
class DailyEventHud : public Component {
public:
    static void Describe(TypeBuilder<DailyEventHud>& type);

    void Init(IContext& context);
    [[nodiscard]] bool ShouldBeShown() const;
    void RefreshCurrentState();
    [[nodiscard]] float GetProgressRatio() const;
    void TriggerSpeechBubble();
    void RefreshButtonTargetGraphics();
    void RefreshTimerText();

private:
    void OnEnable() override { StartRoutine(Countdown()); }
    Routine Countdown();
    void OnTap();
    void SetText(Text* text, std::string_view textId);

    Ref<Button> _button;
    Ref<ProgressBar> _progressBar;
    Ref<Text> _stateText, _timerText;
    Ref<Animator> _speechBubbleAnim;
    Ref<Node> _speechBubbleMainText, _speechBubblePreviewText;
    Ref<Animator> _dailyEventAnimator;
    std::vector<Ref<Image>> _buttonBGs;
    std::string _speechBubbleIntroAnimState = "Intro";
    std::string _feedbackAnimState = "Feedback";

    bool _isEventFinished = false;
    bool _showedSpeechBubbleThisSession = false;
    std::string _zeroTimeText;
    Service<DailyEventManager> _dailyEventManager;
    Service<ILocalizationManager> _localization;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
