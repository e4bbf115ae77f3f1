/*
 * Runs the trivia modal: the question, the result of the chosen answer with its reward, and a
 * header with the streak. The controller gives the view its trivia on show, and the view sets up
 * the question screen or, for an answered trivia, the answer screen. A tapped answer travels
 * through the view's Answered event to the controller's callback, so the manager can record it
 * before the answer screen is filled from the manager's state. The screens share one life cycle:
 * Show activates the node, Hide starts an animation, and HideCompleted or ForceHide deactivates
 * it. Init must precede Setup.
 */
#include "liveops/trivia/DailyTriviaModal.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "base/Random.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/popups/GenericRewardScreen.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "ui/widgets/currency/UICurrencyComponents.h"

namespace QFN {
namespace {

std::string Multiplier(int streak) { return fmt::format("{}x", streak); }

/// A card that shows a picture keeps the picture's proportions.
void ShowPicture(Image* image, const std::shared_ptr<const Sprite>& picture, bool ready, std::string_view missing) {
    if (!image) return;
    if (!ready) {
        BDebug::LogError(
            LogCat::General,
            "Attempt to show card with images when images are not loaded yet, that should not be the case");
        return;
    }
    if (!picture) {
        BDebug::LogError(LogCat::General, "{}", missing);
        return;
    }
    image->sprite = Asset<Sprite>(picture);
    image->fit = ImageFit::Contain;
}

}  // namespace

// The screens

void DailyTriviaBaseScreen::Describe(TypeBuilder<DailyTriviaBaseScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, HideCompleted);
}

void DailyTriviaBaseScreen::Show() {
    SetActive(true);
    _hiding = false;
    OnShow();
}

// Only starts the hiding: the node stays active until HideCompleted, so the animation can play.
// Meanwhile _hiding makes a second call do nothing, or the trigger and OnHiding would run twice;
// Show clears it.
void DailyTriviaBaseScreen::Hide() {
    if (!GetNode().IsActive() || _hiding) return;
    _hiding = true;
    if (_animator) _animator->SetTrigger(HideTriggerName);
    OnHiding();
}

void DailyTriviaBaseScreen::HideCompleted() {
    SetActive(false);
    OnHidden();
}

// Skips the animation but still runs OnHidden, where the question and answer screens destroy their
// cards. An inactive node returns first, so a finished screen is not cleaned up again.
void DailyTriviaBaseScreen::ForceHide() {
    if (!GetNode().IsActive()) return;
    SetActive(false);
    OnHidden();
}

void DailyTriviaHeader::Describe(TypeBuilder<DailyTriviaHeader>& type) {
    type.Extends<DailyTriviaBaseScreen>();
    QFN_MEMBERS(_ranksTransform, _rankTemplate, _progressBarStartHolder, _progressBarEndHolder, _pinTransform,
                _fillImage, _progressBarFillValueOffset, _fillingDelay, _fillingTime, _fillingEase, _speechBubbleButton,
                _speechBubble);
    type.Optional({"_speechBubbleButton", "_speechBubble"});
    type.NeedsTriggers("_animator", {"Hide", "Answer"});
}

void DailyTriviaHeader::Init(IContext& context) {
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
    // The child list is copied because destroying nodes can change it during the loop. Inactive
    // children are kept, which lets a switched-off template sit among the labels and be copied
    // below.
    for (Node* child : std::vector(_ranksTransform->Children()))
        if (child->IsActive()) child->Destroy();
    // One label for each streak step, 1x to 7x; the 7 here and in GetFillAmount has to match the
    // manager's MaxStreak.
    for (int rank = 1; rank <= 7; ++rank) {
        Node& label = _rankTemplate->Instantiate(_ranksTransform.Get());
        if (auto* text = label.GetInChildren<Text>(true)) text->SetText(Multiplier(rank));
        label.SetActive(true);
    }
    if (_speechBubbleButton) {
        ReplaceOnClick(_speechBubbleButton.Get(), this, [this] {
            if (_speechBubble) _speechBubble->ToggleSpeechBubble();
        });
    }
}

void DailyTriviaHeader::OnHiding() {
    if (_speechBubble) _speechBubble->HideSpeechBubble();
}

void DailyTriviaHeader::InvokeAnswerAnimation() {
    if (_animator) _animator->SetTrigger("Answer");
}

// Streaks 0 and 7 give exactly 0 and 1, the empty and the full bar. The steps between are shifted
// by the configured offset: with an offset of 0.02, streak 3 gives 3 / 7 + 0.02, about 0.449.
float DailyTriviaHeader::GetFillAmount(int streak) const {
    const float fill = static_cast<float>(streak) / 7;
    return streak >= 1 && streak <= 6 ? fill + _progressBarFillValueOffset : fill;
}

void DailyTriviaHeader::SetTipPosition(float fill) {
    fill = std::clamp(fill, 0.f, 1.f);
    const Vec3 start = _progressBarStartHolder->WorldPosition(), end = _progressBarEndHolder->WorldPosition();
    _pinTransform->SetWorldPosition(start + (end - start) * fill);
}

void DailyTriviaHeader::SetFill(float fill) {
    _fillImage->fillAmount = fill;
    SetTipPosition(fill);
}

// Moves the bar from the streak last drawn to the present one. The view's Setup draws it
// instantly, which records the streak before the answer; after a right answer at streak 2 the next
// call runs from the fill of 2 to that of 3, and after a wrong one back to 0.
void DailyTriviaHeader::RefreshProgressBar(bool instant) {
    // A tween still running would go on writing its own fill over the new one.
    _fillingTweener.Kill();
    const int streak = _dailyTriviaManager->Streak();
    if (instant || streak == _lastProgressValue) {
        SetFill(GetFillAmount(streak));
    } else {
        // The tween moves the bar only after its delay, so the old value is set by hand to hold
        // until then.
        SetFill(GetFillAmount(_lastProgressValue));
        _fillingTweener = Tweens::Value(this, GetFillAmount(_lastProgressValue), GetFillAmount(streak), _fillingTime,
                                        [this](float fill) { SetFill(fill); })
                              .SetDelay(_fillingDelay)
                              .SetEase(_fillingEase);
    }
    _lastProgressValue = streak;
}

void DailyTriviaQuestionCard::Describe(TypeBuilder<DailyTriviaQuestionCard>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _triviaQuestionText, _image);
    type.Optional({"_image"});
    type.NeedsTriggers("_animator", {"Hide", "HideWithoutAnswer"});
}

void DailyTriviaQuestionCard::Setup(const PBConfig::DailyTriviaConfig& config, const DailyTriviaManager& manager) {
    _triviaQuestionText->SetTextId(config.Question);
    const auto* images = manager.TriviaImagesLoader.get();
    if (_image)
        ShowPicture(_image.Get(), images ? images->QuestionImage : nullptr, images && images->IsImagesReady(),
                    "QuestionImage is not ready");
}

void DailyTriviaQuestionCard::Hide() { _animator->SetTrigger("Hide"); }
void DailyTriviaQuestionCard::HideWithoutAnswer() { _animator->SetTrigger("HideWithoutAnswer"); }

void DailyTriviaAnswerCard::Describe(TypeBuilder<DailyTriviaAnswerCard>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _correctHolders, _incorrectHolders, _yourAnswerText, _explanationText, _image);
    type.Optional({"_image"});
    type.NeedsTriggers("_animator", {"Hide"});
}

void DailyTriviaAnswerCard::Setup(const PBConfig::DailyTriviaConfig& config, bool correctAnswer,
                                  const std::string& yourAnswerText, const DailyTriviaManager& manager) {
    for (const auto& holder : _correctHolders) holder->SetActive(correctAnswer);
    for (const auto& holder : _incorrectHolders) holder->SetActive(!correctAnswer);
    // Cleared first, because a trivia without an explanation for this outcome sets no text below
    // and would leave the old one standing.
    _explanationText->ClearText();
    _yourAnswerText->FormatSetArgs({yourAnswerText});
    const std::string& explanation = correctAnswer ? config.CorrectExplanation : config.IncorrectExplanation;
    if (!explanation.empty()) _explanationText->SetTextId(explanation);
    const auto* images = manager.TriviaImagesLoader.get();
    if (_image)
        ShowPicture(_image.Get(), images ? images->AnswerImage : nullptr, images && images->IsImagesReady(),
                    "AnswerImage is not ready");
}

void DailyTriviaAnswerCard::Hide() { _animator->SetTrigger("Hide"); }

void DailyTriviaQuestionScreen::Describe(TypeBuilder<DailyTriviaQuestionScreen>& type) {
    type.Extends<DailyTriviaBaseScreen>();
    QFN_MEMBERS(_answersTexts, _answersHolders, _answersButtons, _questionCardRoot, _questionCardTemplate,
                _questionCardWithImageTemplate);
    type.NeedsTriggers("_animator", {"Hide", "HideWithoutAnswer"});
}

void DailyTriviaQuestionScreen::Init(IContext& context) {
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
    _localizationManager = context.Link<ILocalizationManager>();
}

// Whether the pictures are ready is asked once, here: pictures that arrive later do not change a
// card already made. A card left from an earlier Setup is destroyed first, since the pointer to it
// is about to be replaced.
void DailyTriviaQuestionScreen::Setup(const PBConfig::DailyTriviaConfig& config,
                                      std::function<void(int)> answerCallback) {
    if (_questionCardInstance) _questionCardInstance->GetNode().Destroy();
    const bool pictures =
        _dailyTriviaManager->TriviaImagesLoader && _dailyTriviaManager->TriviaImagesLoader->IsImagesReady();
    const auto& card = pictures ? _questionCardWithImageTemplate : _questionCardTemplate;
    _questionCardInstance = &card->Instantiate<DailyTriviaQuestionCard>(_questionCardRoot.Get());
    _questionCardInstance->Setup(config, *_dailyTriviaManager);
    AddAnswers(config);
    SetAnswerCallback(std::move(answerCallback));
}

// Collects the answers that are not empty and decides which one each slot shows.
// _shuffledIndexes[slot] is an index into _answers, and index 0 keeps meaning the right answer
// whatever slot it lands in.
void DailyTriviaQuestionScreen::AddAnswers(const PBConfig::DailyTriviaConfig& config) {
    _answers.clear();
    for (const auto* answer : {&config.FirstAnswer, &config.SecondAnswer, &config.ThirdAnswer, &config.FourthAnswer})
        if (!answer->empty()) _answers.push_back(*answer);
    _shuffledIndexes.resize(_answers.size());
    std::iota(_shuffledIndexes.begin(), _shuffledIndexes.end(), 0);
    // Two answers of which one reads as the localized true are not shuffled. If the true one is
    // first, the indexes become 1, 0, so slot 0 shows answer 1 and slot 1 shows answer 0. The
    // texts are compared after localization, so a different id with the same wording matches too.
    if (_answers.size() == 2) {
        const std::string truth = _localizationManager->getLocalizedText(DAILY_TRIVIA_TRUE);
        const auto found = std::ranges::find_if(
            _answers, [&](const std::string& id) { return _localizationManager->getLocalizedText(id) == truth; });
        if (found != _answers.end()) {
            // The true answer always shows second.
            if (found == _answers.begin()) std::ranges::reverse(_shuffledIndexes);
            return;
        }
    }
    const int count = static_cast<int>(_shuffledIndexes.size());
    for (int i = 0; i < count; ++i) std::swap(_shuffledIndexes[i], _shuffledIndexes[Random::Range(0, count)]);
}

void DailyTriviaQuestionScreen::SetAnswerCallback(std::function<void(int)> callback) {
    for (int slot = 0; slot < std::ssize(_answersHolders); ++slot) {
        if (slot >= std::ssize(_answers)) {
            _answersHolders[slot]->SetActive(false);
            continue;
        }
        // The click reports the answer's own index and not the slot. With indexes 2, 0, 1 a tap on
        // slot 1 reports 0, the right answer.
        const int answer = _shuffledIndexes[slot];
        _answersTexts[slot]->SetTextId(_answers[answer]);
        if (_dailyTriviaManager->IsDebugEnabled && answer == 0)
            _answersTexts[slot]->SetRawText(_localizationManager->getLocalizedText(_answers[answer]) + " (Correct)");
        _answersHolders[slot]->SetActive(true);
        ReplaceOnClick(_answersButtons[slot].Get(), this, [callback, answer] {
            AudioProxy::PlaySound("GenericButtonTap");
            if (callback) callback(answer);
        });
    }
}

void DailyTriviaQuestionScreen::OnShow() {
    if (_questionCardInstance) _questionCardInstance->Show();
}

void DailyTriviaQuestionScreen::OnHiding() {
    if (_questionCardInstance) _questionCardInstance->Hide();
}

// The card goes only now, so that its own hide animation can be seen while the screen's runs. The
// null pointer keeps later calls from touching a destroyed node.
void DailyTriviaQuestionScreen::OnHidden() {
    if (_questionCardInstance) _questionCardInstance->GetNode().Destroy();
    _questionCardInstance = nullptr;
}

// Used when the modal closes: it sets another trigger than the base Hide and tells the card
// HideWithoutAnswer. OnHiding is not called, since it would send the card its Hide trigger as
// well. The guard and _hiding are repeated because the base version does not run.
void DailyTriviaQuestionScreen::Hide() {
    if (!GetNode().IsActive() || _hiding) return;
    _hiding = true;
    if (_animator) _animator->SetTrigger(HideAfterAnswerTriggerName);
    if (_questionCardInstance) _questionCardInstance->HideWithoutAnswer();
}

void DailyTriviaAnswerScreen::Describe(TypeBuilder<DailyTriviaAnswerScreen>& type) {
    type.Extends<DailyTriviaBaseScreen>();
    QFN_MEMBERS(_answerCardRoot, _answerCardTemplate, _answerCardWithImageTemplate, _tapToContinueButtons,
                _rewardBadgeText, _rewardTitleText, _baseRewardRoot, _bonusRewardRoot, _extraRewardsHolders,
                _baseRewardTemplate, _bonusRewardTemplate, _claimText, AnswerShown);
    type.NeedsTriggers("_animator", {"Hide", "Correct", "Incorrect"});
    // Hide only sets a trigger, so without the HideCompleted event the screen would stay active
    // and keep its card.
    type.NeedsEvents("_animator", {"AnswerShown", "HideCompleted"});
    type.NeedsSounds({"AllGoalsDone", "LifeLost"});
}

void DailyTriviaAnswerScreen::Init(IContext& context) {
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
    _localizationManager = context.Link<ILocalizationManager>();
    // The handler looks up _tapToContinueCallback at the tap, so Setup can change the callback
    // without wiring the buttons again.
    ReplaceOnClick(_tapToContinueButtons, this, [this] {
        if (_tapToContinueCallback) _tapToContinueCallback();
    });
}

void DailyTriviaAnswerScreen::Setup(const PBConfig::DailyTriviaConfig& config, bool correctAnswer, int answerIndex,
                                    std::function<void()> tapToContinueCallback, bool isAnswered) {
    _correctAnswer = correctAnswer;
    _tapToContinueCallback = std::move(tapToContinueCallback);
    const std::array<const PBString*, 4> slots{&config.FirstAnswer, &config.SecondAnswer, &config.ThirdAnswer,
                                               &config.FourthAnswer};
    const std::string given = answerIndex >= 0 && answerIndex < 4 ? std::string(*slots[answerIndex]) : std::string();
    if (_answerCardInstance) _answerCardInstance->GetNode().Destroy();
    const bool pictures =
        _dailyTriviaManager->TriviaImagesLoader && _dailyTriviaManager->TriviaImagesLoader->IsImagesReady();
    const auto& card = pictures ? _answerCardWithImageTemplate : _answerCardTemplate;
    _answerCardInstance = &card->Instantiate<DailyTriviaAnswerCard>(_answerCardRoot.Get());
    _answerCardInstance->Setup(config, correctAnswer,
                               !given.empty() ? _localizationManager->getLocalizedText(given) : given,
                               *_dailyTriviaManager);
    SetupReward();
    _claimText->SetTextId(isAnswered ? "DAILY_TRIVIA_KEEP_PLAYING_BUTTON" : "DAILY_TRIVIA_CLAIM_BUTTON");
}

// Splits the reward of a right answer into a base and a bonus that add up to what GetCurrentReward
// pays. At streak 4 the base shows 30 and the bonus 3 x 30 = 90, together 120; at streak 1 there
// is only the base. The streak must be updated before this runs.
void DailyTriviaAnswerScreen::SetupReward() {
    if (BaseReward) BaseReward->GetNode().Destroy();
    if (BonusReward) BonusReward->GetNode().Destroy();
    BaseReward = BonusReward = nullptr;
    const int streak = _dailyTriviaManager->Streak();
    _rewardBadgeText->SetText(Multiplier(streak));
    _rewardTitleText->FormatSetArgs({streak});
    for (const auto& holder : _extraRewardsHolders) holder->SetActive(false);
    _baseRewardRoot->SetActive(_correctAnswer);
    if (!_correctAnswer) return;
    const RewardMap reward = _dailyTriviaManager->BaseReward();
    if (reward.size() != 1) {
        BDebug::LogError(LogCat::General,
                         "Unsupported number of reward types for DailyTrivia: {}, please make sure to have single type "
                         "of currency",
                         reward.size());
        return;
    }
    const auto& [uid, amount] = *reward.begin();
    BaseReward = &_baseRewardTemplate->Instantiate<UICurrencyBaseComponent>(_baseRewardRoot.Get());
    BaseReward->SetValue(amount);
    if (streak < 2) return;
    BonusReward = &_bonusRewardTemplate->Instantiate<UICurrencyBaseComponent>(_bonusRewardRoot.Get());
    BonusReward->SetValue((streak - 1) * amount);
    for (const auto& holder : _extraRewardsHolders) holder->SetActive(true);
}

void DailyTriviaAnswerScreen::OnShow() {
    AudioProxy::PlaySound(_correctAnswer ? "AllGoalsDone" : "LifeLost");
    if (_animator) _animator->SetTrigger(_correctAnswer ? "Correct" : "Incorrect");
}

void DailyTriviaAnswerScreen::OnHiding() {
    if (_answerCardInstance) _answerCardInstance->Hide();
}

void DailyTriviaAnswerScreen::OnHidden() {
    if (_answerCardInstance) _answerCardInstance->GetNode().Destroy();
    _answerCardInstance = nullptr;
}

void DailyTriviaClaimScreen::Describe(TypeBuilder<DailyTriviaClaimScreen>& type) {
    type.Extends<DailyTriviaBaseScreen>();
    QFN_MEMBERS(_genericRewardScreen, _uiCurrencyAnimatedComponent, _2xRewardHolder, _comebackTomorrowTitle);
}

void DailyTriviaClaimScreen::Init(IContext& context) {
    _genericRewardScreen->Init(context);
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
}

// Reads the result and the reward from the manager at show time, so the answer has to be recorded
// before; an unanswered trivia would count as wrong and show the consolation reward.
void DailyTriviaClaimScreen::OnShow() {
    const bool correct = _dailyTriviaManager->IsAnsweredCorrectly();
    _uiCurrencyAnimatedComponent->SetupMultiplier(correct ? 2 : 1);
    _genericRewardScreen->SetupReward(_dailyTriviaManager->GetCurrentReward(), _tapToContinueCallback);
    _2xRewardHolder->SetActive(correct);
    _comebackTomorrowTitle->SetTextId(correct ? DAILY_TRIVIA_COMEBACK_TO_STREAK : DAILY_TRIVIA_COMEBACK);
}

// The view and its controller

void DailyTriviaViewPresenter::Describe(TypeBuilder<DailyTriviaViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_dailyTriviaHeader, _questionScreen, _answerScreen, _closeButtonHolder, _customCloseButton,
                _currencyFlightSettings);
    type.Optional({"_currencyFlightSettings"});
}

void DailyTriviaViewPresenter::OnContextInitialized(IContext& context) {
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _dailyTriviaManager = context.Link<DailyTriviaManager>();
    _dailyTriviaHeader->Init(context);
    _questionScreen->Init(context);
    _answerScreen->Init(context);
}

void DailyTriviaViewPresenter::ForceHideAll() {
    _dailyTriviaHeader->ForceHide();
    _questionScreen->ForceHide();
    _answerScreen->ForceHide();
    _closeButtonHolder->SetActive(false);
}

void DailyTriviaViewPresenter::OnShow() { ForceHideAll(); }
void DailyTriviaViewPresenter::OnHide() { ForceHideAll(); }

void DailyTriviaViewPresenter::Setup(TriviaConfig config) {
    _closeButtonHolder->SetActive(false);
    _dailyTriviaConfig = std::move(config);
    if (!_dailyTriviaConfig) return;
    _questionScreen->Setup(*_dailyTriviaConfig, [this](int answer) { QuestionAnswerButtonHandler(answer); });
    // The question screen is expected to be inactive already, as ForceHideAll leaves it, and
    // ForceHide then returns at once. On an active screen it would destroy the card just made.
    _questionScreen->ForceHide();
    _answerScreen->ForceHide();
    _dailyTriviaHeader->Show();
    _dailyTriviaHeader->RefreshProgressBar(true);
    if (_dailyTriviaManager->IsAnswered()) {
        _answerScreen->Setup(
            *_dailyTriviaConfig, _dailyTriviaManager->IsAnsweredCorrectly(), _dailyTriviaManager->AnswerIndex(),
            [this] { AnswerTapToContinueButtonHandler(); }, true);
        _answerScreen->Show();
    } else {
        _questionScreen->Show();
    }
    _closeButtonHolder->SetActive(true);
    ReplaceOnClick(_customCloseButton.Get(), this, &DailyTriviaViewPresenter::OnCloseButton);
}

// The order matters: Answered runs the controller's callback, and with it the manager's record and
// payment, so the result, streak and reward read afterwards are the new ones. With streak 2 and a
// right answer the screen shows 3x, a base of 30 and a bonus of 60, while the header moves from 2
// to 3.
void DailyTriviaViewPresenter::QuestionAnswerButtonHandler(int answerIndex) {
    // A second tap while the question screen hides would otherwise be recorded and paid again.
    if (_dailyTriviaManager->IsAnswered()) return;
    // While Blocked is set, neither tap to continue nor the close button does anything, so the
    // player cannot close the modal in the middle of the change.
    _answerScreen->Blocked = true;
    _closeButtonHolder->SetActive(false);
    Answered(answerIndex);
    _questionScreen->HideAfterAnswer();
    _dailyTriviaHeader->InvokeAnswerAnimation();
    _answerScreen->Setup(
        *_dailyTriviaConfig, _dailyTriviaManager->IsAnsweredCorrectly(), answerIndex,
        [this] { AnswerTapToContinueButtonHandler(); }, false);
    _answerScreen->Show();
    _dailyTriviaHeader->RefreshProgressBar(false);
    // From here on the close button does the same as tap to continue, so closing that way also
    // plays the coin flight.
    ReplaceOnClick(_customCloseButton.Get(), this, &DailyTriviaViewPresenter::AnswerTapToContinueButtonHandler);
}

void DailyTriviaViewPresenter::AnswerTapToContinueButtonHandler() {
    if (_answerScreen->Blocked) return;
    // The transaction was made when the answer was given; this only shows it. The nodes the coins
    // fly from are registered before the visualization is started, and a bonus node exists only
    // from streak 2 on.
    if (_dailyTriviaManager->IsAnsweredCorrectly() && _uiWalletManager) {
        if (_answerScreen->BonusReward)
            _uiWalletManager->AddFlyingCurrencySourceTransform("regular", &_answerScreen->BonusReward->GetNode());
        if (_answerScreen->BaseReward)
            _uiWalletManager->AddFlyingCurrencySourceTransform("regular", &_answerScreen->BaseReward->GetNode());
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::DailyTrivia, {},
                                                          _currencyFlightSettings.Shared());
    }
    OnCloseButton();
}

void DailyTriviaViewPresenter::RewardedClosedCallbackHandler() {
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::DailyTrivia);
    OnCloseButton();
}

// Hiding a screen that is inactive or already hiding does nothing, so all three can be asked
// without knowing which of them is up.
void DailyTriviaViewPresenter::OnCloseButton() {
    if (_answerScreen->Blocked) return;
    ModalsViewPresenter::OnCloseButton();
    _questionScreen->Hide();
    _answerScreen->Hide();
    _dailyTriviaHeader->Hide();
}

void DailyTriviaController::OnShow() {
    // Removing first keeps one handler if the modal is shown again; with two, one tap would record
    // and pay the answer twice.
    View->Answered.RemoveAll(this);
    View->Answered.Add(this, [this](int answer) {
        if (_answeredCallback) _answeredCallback(answer);
    });
    View->Setup(_currentDailyTrivia);
}

// The callback is dropped along with the view's subscription, so the controller has to be given
// one again before it can report another answer.
void DailyTriviaController::OnHide() {
    if (View) View->Answered.RemoveAll(this);
    _answeredCallback = nullptr;
}

}  // namespace QFN
