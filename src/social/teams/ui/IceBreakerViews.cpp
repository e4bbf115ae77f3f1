/*
 * Shows a question as a banner and takes the player's answer on a screen of its own. Setup hands
 * each view its question and a callback, and the click handlers look up the stored callback when
 * they run. On the screen everything turns on the selected index: clicks and the input field set
 * it, and TryToAnswer turns it into a text, passes that to the callback and closes the screen.
 */
#include "social/teams/ui/IceBreakerViews.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "social/teams/IceBreakerManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/currency/UIRewardComponent.h"

namespace QFN {

void IceBreakerPanel::Describe(TypeBuilder<IceBreakerPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_titleText, _questionText, _highlightObjects, _button, _alreadyAnsweredText, _characterImage);
}

void IceBreakerPanel::OnStart() {
    // The callback is read at the click, so Setup may run before or after this and may run again
    // without new wiring.
    ReplaceOnClick(_button.Get(), this, [this] {
        if (_clickCallback) _clickCallback();
    });
}

void IceBreakerPanel::Setup(const IceBreakerQuestion& question, std::function<void()> clickCallback) {
    _titleText->SetTextId(question.Title());
    _questionText->SetTextId(question.Question());
    // A question without an icon leaves the current sprite in place.
    if (!question.CharacterIcon().empty()) _characterImage->sprite = Asset<Sprite>(question.CharacterIcon());
    _clickCallback = std::move(clickCallback);
}

void IceBreakerPanel::ShowHighlight(bool show) {
    for (Node* node : _highlightObjects) node->SetActive(show);
}

void IceBreakerPanel::ShowAlreadyAnsweredText() {
    _alreadyAnsweredText->SetActive(true);
    // Without this stop, a call at second 0 and another at second 2 would hide the note at second
    // 3 instead of 5.
    if (_hideNote) _hideNote->Stop();
    _hideNote = CallAfter(this, 3, [this] {
        _alreadyAnsweredText->SetActive(false);
        // The timer has run out, so the handle is dropped and the next call has nothing to stop.
        _hideNote.reset();
    });
}

void IceBreakerPanel::Show() {
    // A pending timer is cancelled along with the note, or it could cut short a note shown after
    // the banner reopens.
    if (_hideNote) _hideNote->Stop();
    _hideNote.reset();
    _alreadyAnsweredText->SetActive(false);
    SetActive(true);
}

void AnswerView::Describe(TypeBuilder<AnswerView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_selected, _deselected, _indexes, _label, _answerText, _selectButton);
}

void AnswerView::Setup(int index, const std::string& answerText, std::function<void(int)> selectedCallback) {
    _index = index;
    _selectedCallback = std::move(selectedCallback);
    // Rows are reused from question to question, so the handler is replaced and not added;
    // otherwise one click could report several times.
    ReplaceOnClick(_selectButton.Get(), this, [this] {
        if (_selectedCallback) _selectedCallback(_index);
    });
    // Labels come from the configured list while it lasts. With "A" and "B" in it, index 0 shows
    // "A" and index 2 shows "3".
    _label->SetText(index < static_cast<int>(_indexes.size()) ? _indexes[index] : std::to_string(index + 1));
    _answerText->SetTextId(answerText);
    Select(false);
}

void AnswerView::Select(bool selected) {
    _selected->SetActive(selected);
    _deselected->SetActive(!selected);
}

void IceBreakerScreen::Describe(TypeBuilder<IceBreakerScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _closeButton, _titleText, _questionText, _answerInputField, _answerButton, _rewardView,
                _answerTemplate, _answersRoot, _customAnswerMarker, _hintAnchor, _hintEffect, Hide);
    // HideWithAnimation sets this trigger by name, so the animator has to have it.
    type.NeedsTriggers("_animator", {"Hide"});
}

void IceBreakerScreen::InitWithContextInternal(IContext& context) { context.Inject(_localizationManager); }

void IceBreakerScreen::OnStart() {
    LazyInit();
    ReplaceOnClick(_closeButton.Get(), this, &IceBreakerScreen::HideWithAnimation);
    ReplaceOnClick(_answerButton.Get(), this, &IceBreakerScreen::TryToAnswer);
    _answerInputField->onSubmit.Add(this, [this](const std::string&) { TryToAnswer(); });
    // Entering the input field counts as choosing the typed answer and takes the mark off a preset
    // one.
    _answerInputField->onSelect.Add(this, [this](const std::string&) { AnswerSelectedHandler(CustomAnswerIndex); });
}

void IceBreakerScreen::Setup(IceBreakerQuestion& question, AnswerCallback answerCallback) {
    // Called here as well as in OnStart, since either may come first and the screen needs its
    // services in both cases.
    LazyInit();
    // Only the address is kept, so the caller's question has to outlive its use by this screen.
    _question = &question;
    question.IsShown = true;
    _answerInputField->SetTextSilently("");
    _answerCallback = std::move(answerCallback);
    _titleText->SetTextId(question.Title());
    _questionText->SetTextId(question.Question());
    // A question without a reward shows none, rather than the last question's or an empty one: it pays nothing.
    const bool rewarded = question.Reward && !question.Reward->empty();
    _rewardView->SetActive(rewarded);
    if (rewarded) {
        // Only the first entry of the reward is shown, even if there are more.
        const auto& [uid, amount] = *question.Reward->begin();
        _rewardView->Setup(uid, amount);
    }
    // The rows are created on the first call and reused afterwards; later calls find three and add
    // none.
    while (_instantiatedAnswers.size() < 3)
        _instantiatedAnswers.emplace_back(&_answerTemplate->Instantiate<AnswerView>(_answersRoot.Get()));
    for (AnswerView* row : _instantiatedAnswers) row->SetActive(false);
    // Two answers fill rows 0 and 1 and leave the third hidden; of five answers only the first
    // three appear.
    const int shown = std::min(static_cast<int>(question.Answers.size()), 3);
    for (int i = 0; i < shown; ++i) {
        AnswerView& row = *_instantiatedAnswers[i];
        row.Setup(i, question.Answers[i], Bind(this, &IceBreakerScreen::AnswerSelectedHandler));
        row.GetNode().SetSiblingIndex(i);
        row.SetActive(true);
    }
    // Starts with nothing selected, so the answer button plays the hint until the player chooses.
    AnswerSelectedHandler(-1);
}

void IceBreakerScreen::AnswerSelectedHandler(int index) {
    _selectedIndex = index;
    for (AnswerView* row : _instantiatedAnswers) row->Select(false);
    _customAnswerMarker->SetActive(index == CustomAnswerIndex);
    // 0 to 2 mark a row. 3 lights only the marker of the typed answer, and -1 leaves everything
    // unmarked.
    if (index >= 0 && index < CustomAnswerIndex && index < static_cast<int>(_instantiatedAnswers.size()))
        _instantiatedAnswers[index]->Select(true);
}

void IceBreakerScreen::PlayHint() {
    // The position is taken at each play, so the effect follows the anchor wherever the layout has
    // put it.
    _hintEffect->GetNode().SetWorldPosition(Vec2(_hintAnchor->WorldPosition()));
    _hintEffect->Play();
}

void IceBreakerScreen::TryToAnswer() {
    // Also covers a call before Setup, when there is no question yet.
    if (!_question || _selectedIndex < 0) return PlayHint();
    std::string answer;
    if (_selectedIndex == CustomAnswerIndex) {
        answer = std::string(Trim(_answerInputField->GetText()));
        // Blanks alone count as no answer: the hint plays and the screen stays open.
        if (answer.empty()) return PlayHint();
        Analytics::LogEvent(DauInteractionsEvent("ice_breaker_survey", _question->Uid(), answer));
    } else {
        // Analytics gets the text id, which is the same in every language, while the callback gets
        // the localized text. An index without an answer would throw here, but Setup shows rows
        // only for answers that exist.
        const std::string& textId = _question->Answers.at(_selectedIndex);
        Analytics::LogEvent(DauInteractionsEvent("ice_breaker_survey", _question->Uid(), textId));
        answer = _localizationManager->getLocalizedText(textId);
    }
    if (_answerCallback) _answerCallback(*_question, answer);
    HideWithAnimation();
}

void IceBreakerScreen::HideWithAnimation() {
    // A disabled animator would not play the trigger, and the screen would stay open; it is then
    // hidden at once.
    if (_animator && _animator->IsActiveAndEnabled())
        _animator->SetTrigger(HideTrigger);
    else
        Hide();
}

}  // namespace QFN
