// The daily trivia's pop-up: a header with the streak, the question with its answers, and after the answer the verdict,
// the explanation and the reward.
#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Animator;
class Button;
struct CurrencyFlightSettings;
class GenericRewardScreen;
class GenericSpeechBubble;
class ILocalizationManager;
class Image;
class IUIWalletManager;
class LocalizedTextPro;
class Template;
class Text;
class UICurrencyAnimatedComponent;
class UICurrencyBaseComponent;

/// A part of the pop-up that comes and goes by its animator. Its hide ends with the clip event HideCompleted.
class DailyTriviaBaseScreen : public Component {
public:
    // The one trigger name that the base offers. DailyTriviaQuestionScreen adds a second one,
    // because it has two ways of leaving.
    static constexpr std::string_view HideTriggerName = "Hide";
    static void Describe(TypeBuilder<DailyTriviaBaseScreen>& type);

    virtual void Init(IContext& context) = 0;
    void Show();
    // Virtual because the question screen replaces it, so a call through a base pointer or
    // reference runs that screen's version.
    virtual void Hide();
    /// At once, without the animation.
    void ForceHide();
    void HideCompleted();

protected:
    // The three hooks are pure, so a new screen must define each of them, with an empty body where
    // it has nothing to do, as the claim screen does for the last two.
    virtual void OnShow() = 0;
    virtual void OnHiding() = 0;
    virtual void OnHidden() = 0;

    Ref<Animator> _animator;
    bool _hiding = false;
};

class DailyTriviaHeader final : public DailyTriviaBaseScreen {
public:
    // The number goes where {0} stands, so 3 gives "3x".
    static constexpr std::string_view RankMultiplierMask = "{0}x";
    static void Describe(TypeBuilder<DailyTriviaHeader>& type);

    void Init(IContext& context) override;
    void RefreshProgressBar(bool instant);
    [[nodiscard]] float GetFillAmount(int streak) const;
    void SetTipPosition(float fill);
    void InvokeAnswerAnimation();

private:
    // Showing the header does nothing to the bar through this hook. The bar has its own call,
    // RefreshProgressBar.
    void OnShow() override {}
    void OnHiding() override;
    // Forgets the progress once the hide is over, back to the field's starting value. A header
    // hidden at 3 therefore counts from 0 the next time, not from 3.
    void OnHidden() override { _lastProgressValue = 0; }
    void SetFill(float fill);

    Ref<Node> _ranksTransform;
    Asset<Template> _rankTemplate;
    Ref<Node> _progressBarStartHolder, _progressBarEndHolder, _pinTransform;
    Ref<Image> _fillImage;
    // Starting values. The offset is negative, so adding it to a fill pulls the fill back: 0.5
    // would become 0.48.
    float _progressBarFillValueOffset = -0.02f, _fillingDelay = 0.3f, _fillingTime = 1;
    Curve _fillingEase{Ease::InOutSine};
    Ref<Button> _speechBubbleButton;
    Ref<GenericSpeechBubble> _speechBubble;
    int _lastProgressValue = 0;
    // Borrowed, not owned: the class has no destructor that would free it. It is null until it is
    // set, so nothing may use it before then.
    DailyTriviaManager* _dailyTriviaManager = nullptr;
    // A member, so that a later call can still reach a fill that is running.
    Tween _fillingTweener;
};

// A plain Component, not a DailyTriviaBaseScreen: it has no Init and no hide hooks, and takes the
// manager as an argument of Setup instead.
class DailyTriviaQuestionCard final : public Component {
public:
    static void Describe(TypeBuilder<DailyTriviaQuestionCard>& type);
    void Setup(const PBConfig::DailyTriviaConfig& config, const DailyTriviaManager& manager);
    // Only makes the card active. The content has to come from Setup, which is a separate call.
    void Show() { SetActive(true); }
    void Hide();
    void HideWithoutAnswer();

private:
    Ref<Animator> _animator;
    Ref<LocalizedTextPro> _triviaQuestionText;
    Ref<Image> _image;
};

class DailyTriviaAnswerCard final : public Component {
public:
    static void Describe(TypeBuilder<DailyTriviaAnswerCard>& type);
    // The player's answer arrives as finished text, so the card needs to know nothing of indexes
    // or of the shuffled order.
    void Setup(const PBConfig::DailyTriviaConfig& config, bool correctAnswer, const std::string& yourAnswerText,
               const DailyTriviaManager& manager);
    void Show() { SetActive(true); }
    void Hide();

private:
    Ref<Animator> _animator;
    std::vector<Ref<Node>> _correctHolders, _incorrectHolders;
    Ref<LocalizedTextPro> _yourAnswerText, _explanationText;
    Ref<Image> _image;
};

class DailyTriviaQuestionScreen final : public DailyTriviaBaseScreen {
public:
    static constexpr std::string_view HideAfterAnswerTriggerName = "HideWithoutAnswer";
    static constexpr std::string_view DAILY_TRIVIA_TRUE = "DAILY_TRIVIA_TRUE";
    static void Describe(TypeBuilder<DailyTriviaQuestionScreen>& type);

    void Init(IContext& context) override;
    void Setup(const PBConfig::DailyTriviaConfig& config, std::function<void(int)> answerCallback);
    /// Closing without an answer.
    void Hide() override;
    // The qualified name goes straight to the base version and passes by the override above, which
    // is for closing without an answer. A plain Hide() here would take that other way out.
    void HideAfterAnswer() { DailyTriviaBaseScreen::Hide(); }
    /// The answer that each slot shows, as an index of the non-empty answers.
    [[nodiscard]] const std::vector<int>& ShuffledIndexes() const { return _shuffledIndexes; }

private:
    void OnShow() override;
    void OnHiding() override;
    void OnHidden() override;
    void AddAnswers(const PBConfig::DailyTriviaConfig& config);
    void SetAnswerCallback(std::function<void(int)> callback);

    // Separate lists for the parts of the answer slots. They have to agree in order and length if
    // one slot index is to reach the text, the holder and the button of the same answer.
    std::vector<Ref<LocalizedTextPro>> _answersTexts;
    std::vector<Ref<Node>> _answersHolders;
    std::vector<Ref<Button>> _answersButtons;
    Ref<Node> _questionCardRoot;
    Asset<Template> _questionCardTemplate, _questionCardWithImageTemplate;
    DailyTriviaManager* _dailyTriviaManager = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    Ref<DailyTriviaQuestionCard> _questionCardInstance;
    std::vector<std::string> _answers;
    // Maps slots to answers: {2, 0, 1} means that the first slot shows the third non-empty answer.
    // ShuffledIndexes returns a reference to this very list, so a caller that needs the order
    // after it changes must take a copy.
    std::vector<int> _shuffledIndexes;
};

class DailyTriviaAnswerScreen final : public DailyTriviaBaseScreen {
public:
    // The same pattern as in DailyTriviaHeader, but a separate constant: change both to keep the
    // multipliers looking alike.
    static constexpr std::string_view RankMultiplierMask = "{0}x";
    static void Describe(TypeBuilder<DailyTriviaAnswerScreen>& type);

    void Init(IContext& context) override;
    // Mind the order of the arguments: bool and int convert to each other silently, so swapping
    // correctAnswer and answerIndex still compiles.
    void Setup(const PBConfig::DailyTriviaConfig& config, bool correctAnswer, int answerIndex,
               std::function<void()> tapToContinueCallback, bool isAnswered);
    /// The clip event at the end of the verdict's reveal.
    void AnswerShown() { Blocked = false; }

    // Public, unlike the roots and templates below, so that code outside the screen can reach the
    // reward views.
    Ref<UICurrencyBaseComponent> BaseReward, BonusReward;
    // AnswerShown clears this from the clip event. Code that sets it to true depends on that
    // event, or on another reset, to get it back to false.
    bool Blocked = false;

private:
    void OnShow() override;
    void OnHiding() override;
    void OnHidden() override;
    void SetupReward();

    Ref<Node> _answerCardRoot;
    Asset<Template> _answerCardTemplate, _answerCardWithImageTemplate;
    std::vector<Ref<Button>> _tapToContinueButtons;
    Ref<Text> _rewardBadgeText;
    Ref<LocalizedTextPro> _rewardTitleText;
    Ref<Node> _baseRewardRoot, _bonusRewardRoot;
    std::vector<Ref<Node>> _extraRewardsHolders;
    Asset<Template> _baseRewardTemplate, _bonusRewardTemplate;
    Ref<LocalizedTextPro> _claimText;
    ILocalizationManager* _localizationManager = nullptr;
    DailyTriviaManager* _dailyTriviaManager = nullptr;
    // Empty until it is assigned, and calling an empty std::function throws
    // std::bad_function_call. Whatever the callback captures must live as long as it can still be
    // called.
    std::function<void()> _tapToContinueCallback;
    bool _correctAnswer = false;
    Ref<DailyTriviaAnswerCard> _answerCardInstance;
};

/// The reward as a generic panel; for templates that want it, the trivia's own view does not.
class DailyTriviaClaimScreen final : public DailyTriviaBaseScreen {
public:
    static constexpr std::string_view DAILY_TRIVIA_COMEBACK_TO_STREAK = "DAILY_TRIVIA_COMEBACK_TO_STREAK";
    static constexpr std::string_view DAILY_TRIVIA_COMEBACK = "DAILY_TRIVIA_COMEBACK";
    static void Describe(TypeBuilder<DailyTriviaClaimScreen>& type);

    void Init(IContext& context) override;
    // Only stores the callback, in place of any earlier one, and shows nothing. Call it before the
    // panel can be tapped.
    void Setup(std::function<void()> tapToContinueCallback) {
        _tapToContinueCallback = std::move(tapToContinueCallback);
    }

private:
    void OnShow() override;
    // Neither hiding hook releases anything, so the stored callback stays until the next Setup or
    // the end of the screen.
    void OnHiding() override {}
    void OnHidden() override {}

    Ref<GenericRewardScreen> _genericRewardScreen;
    Ref<UICurrencyAnimatedComponent> _uiCurrencyAnimatedComponent;
    Ref<Node> _2xRewardHolder;
    Ref<LocalizedTextPro> _comebackTomorrowTitle;
    DailyTriviaManager* _dailyTriviaManager = nullptr;
    std::function<void()> _tapToContinueCallback;
};

// What the controller knows of the view. The controller's base is built on this type, so another
// view can take the place of DailyTriviaViewPresenter without a change to the controller.
class IDailyTriviaViewPresenter : public ModalsViewPresenter {
public:
    virtual void Setup(TriviaConfig config) = 0;
    // Carries an int out of the view, the same type that the controller's answered callback takes.
    Signal<int> Answered;
};

class DailyTriviaViewPresenter final : public IDailyTriviaViewPresenter {
public:
    static void Describe(TypeBuilder<DailyTriviaViewPresenter>& type);
    void Setup(TriviaConfig config) override;
    // These two handlers have the shapes of the callbacks that the screens' Setup methods take: an
    // int for the question screen, nothing for the answer screen.
    void QuestionAnswerButtonHandler(int answerIndex);
    void AnswerTapToContinueButtonHandler();
    /// Flies the reward without the view's flight settings, and closes.
    void RewardedClosedCallbackHandler();

private:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    void ForceHideAll();

    Ref<DailyTriviaHeader> _dailyTriviaHeader;
    Ref<DailyTriviaQuestionScreen> _questionScreen;
    Ref<DailyTriviaAnswerScreen> _answerScreen;
    Ref<Node> _closeButtonHolder;
    Ref<Button> _customCloseButton;
    Asset<CurrencyFlightSettings> _currencyFlightSettings;
    // Held by value, so the view does not depend on the caller keeping its own config alive.
    TriviaConfig _dailyTriviaConfig;
    IUIWalletManager* _uiWalletManager = nullptr;
    DailyTriviaManager* _dailyTriviaManager = nullptr;
};

/// Made by the modals builder for the trivia manager, which sets it up before each show.
class DailyTriviaController final : public BaseModalsController<IDailyTriviaViewPresenter> {
public:
    using BaseModalsController::Setup;
    [[nodiscard]] int DisplayPriority() const override { return -300; }
    // Only stores the two values, replacing both from the last use, so it has to run before the
    // show that needs them. Declaring a Setup here would hide the base class's overloads of that
    // name; the using line keeps them callable.
    void Setup(TriviaConfig config, std::function<void(int)> answeredCallback) {
        _currentDailyTrivia = std::move(config);
        _answeredCallback = std::move(answeredCallback);
    }
    // The nullptr leaves the callback empty and also drops one left from an earlier Setup, so an
    // old listener is not kept. An empty callback must be tested before it is called.
    void SetupAsAnswered(TriviaConfig config) { Setup(std::move(config), nullptr); }

private:
    void OnHide() override;
    void OnShow() override;

    TriviaConfig _currentDailyTrivia;
    std::function<void(int)> _answeredCallback;
};

}  // namespace QFN
