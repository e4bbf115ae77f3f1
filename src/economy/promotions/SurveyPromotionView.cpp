/*
 * Builds the survey's answer rows from its config, tracks which are selected, and turns the
 * selection into a report and a reward. OnSetup gives each row a callback, so a tap goes from the
 * row's button through ToggleSelection to OnAnswerToggled, where the view sets the rows' states.
 * The typed answer has no row: its state is _inputAnswerSelected, which follows the input field's
 * signals. Submit reads the rows first and the field second, and stops early when neither gives an
 * answer.
 */
#include "economy/promotions/SurveyPromotionView.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Strings.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/ui/UiExtensions.h"
#include "economy/promotions/PromotionComponents.h"
#include "economy/promotions/PromotionManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/text/FloatingTexts.h"
#include "util/ListExtensions.h"

namespace QFN {
namespace {

// Empty entries are skipped, so a list with an unset slot still switches its other nodes.
void ShowAll(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const auto& node : nodes)
        if (node) node->SetActive(active);
}

// The comma goes before each item but the first: items a and b give ["a","b"], and no items give
// [].
std::string QuotedList(const std::vector<std::string>& items) {
    std::string list = "[";
    for (size_t index = 0; index < items.size(); ++index)
        list += fmt::format("{}\"{}\"", index ? "," : "", items[index]);
    return list + "]";
}

}  // namespace

void SurveyAnswer::Describe(TypeBuilder<SurveyAnswer>& type) {
    QFN_MEMBERS(AnalyticsUid, Text);
    type.TextIds({"Text"});
}

void SurveyPromotionConfig::Describe(TypeBuilder<SurveyPromotionConfig>& type) {
    QFN_MEMBERS(Uid, Title, Question, Reward, RewardHeaderText, RewardTitleText, RandomizeOrder, SingleAnswer,
                AllowInputAnswer, Answers);
    type.TextIds({"Title", "Question", "RewardHeaderText", "RewardTitleText"});
    type.Optional({"Reward", "RandomizeOrder", "SingleAnswer", "AllowInputAnswer"});
}

void SurveyAnswerView::Describe(TypeBuilder<SurveyAnswerView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_answerText, _actionButton, _notSelectedHolders, _selectedHolders);
}

void SurveyAnswerView::Setup(const SurveyAnswer& surveyAnswer,
                             std::function<void(SurveyAnswerView&)> selectedCallback) {
    // The row keeps its own copy, so Answer() does not depend on the view's list staying in place.
    _surveyAnswer = surveyAnswer;
    _selectedCallback = std::move(selectedCallback);
    if (_answerText) _answerText->SetTextId(_surveyAnswer.Text);
    if (_actionButton) ReplaceOnClick(_actionButton.Get(), this, &SurveyAnswerView::ToggleSelection);
}

// The two holder lists are switched to opposite states. The callback is not called from here, so
// the view can call this while handling a tap without starting another round.
void SurveyAnswerView::SetSelected(bool selected) {
    _isSelected = selected;
    ShowAll(_selectedHolders, selected);
    ShowAll(_notSelectedHolders, !selected);
}

// Only reports the tap; the selection changes when the view calls SetSelected in return. The
// callback is copied first, so the function being run stays alive even if handling the tap
// replaces the stored one.
void SurveyAnswerView::ToggleSelection() {
    if (const auto callback = _selectedCallback) callback(*this);
}

void SurveyPromotionView::Describe(TypeBuilder<SurveyPromotionView>& type) {
    type.Extends<PromotionView>();
    QFN_MEMBERS(_config, _title, _question, _multiAnswerHolders, _answerViewTemplate, _answersRoot, _inputAnswerHolder,
                _answerInputField, _inputAnswerSelectedHolders, _answerButton, _floatingTextAnchor, _floatingTextEffect,
                _rewardView, Submit);
    type.Optional({"_multiAnswerHolders", "_inputAnswerHolder", "_answerInputField", "_inputAnswerSelectedHolders",
                   "_floatingTextAnchor", "_floatingTextEffect", "_rewardView"});
}

void SurveyPromotionView::OnSetup() {
    if (_title) _title->SetTextId(_config.Title);
    if (_question) _question->SetTextId(_config.Question);
    if (_rewardView) _rewardView->SetupReward(_config.Reward);
    ShowAll(_multiAnswerHolders, !_config.SingleAnswer);

    // Rows of an earlier setup are destroyed before new ones are made, so running OnSetup again
    // does not pile them up.
    for (const auto& row : _answerViews)
        if (row) row->GetNode().Destroy();
    _answerViews.clear();
    if (_inputAnswerHolder) _inputAnswerHolder->SetActive(false);
    // Also empties the input field, so text from an earlier setup is not submitted with this one.
    SetInputAnswerSelected(false);

    // The shuffle works on a copy, which leaves the config in its written order.
    _answers = _config.Answers;
    if (_config.RandomizeOrder) Shuffle(_answers);
    for (const SurveyAnswer& answer : _answers) {
        if (!_answerViewTemplate || !_answersRoot) break;
        auto& row = _answerViewTemplate->Instantiate<SurveyAnswerView>(_answersRoot.Get());
        row.Setup(answer, [this](SurveyAnswerView& tapped) { OnAnswerToggled(tapped); });
        row.SetSelected(false);
        _answerViews.emplace_back(&row);
    }
    if (_config.AllowInputAnswer && _inputAnswerHolder) {
        _inputAnswerHolder->SetActive(true);
        // Done after the rows are made, so that a holder under the same root comes after them.
        // Submit reports this place as the typed answer's position.
        _inputAnswerHolder->SetAsLastSibling();
    }

    if (_answerButton) ReplaceOnClick(_answerButton.Get(), this, &SurveyPromotionView::Submit);
    if (_answerInputField) {
        // This view's handlers are removed first, or a second setup would make each signal run
        // them twice.
        _answerInputField->onSelect.RemoveAll(this);
        _answerInputField->onDeselect.RemoveAll(this);
        _answerInputField->onSubmit.RemoveAll(this);
        _answerInputField->onEndEdit.RemoveAll(this);
        // Focus alone selects the typed answer, even while the field is empty. Leaving the field
        // or ending the edit checks the text and takes the selection back if it is blank.
        _answerInputField->onSelect.Add(this, [this](const std::string&) { SetInputAnswerSelected(true); });
        for (auto* signal :
             {&_answerInputField->onDeselect, &_answerInputField->onSubmit, &_answerInputField->onEndEdit})
            signal->Add(this, [this](const std::string&) { ReevaluateInputAnswer(); });
    }
}

void SurveyPromotionView::OnAnswerToggled(SurveyAnswerView& row) {
    // With several answers allowed, a tap flips its own row and leaves the others. With a single
    // answer, the tapped row ends up selected and the rest do not, so tapping a selected row again
    // keeps it.
    if (!_config.SingleAnswer) return row.SetSelected(!row.IsSelected());
    for (const auto& other : _answerViews)
        if (other) other->SetSelected(other.Get() == &row);
}

// Selecting the typed answer clears the rows only in single-answer mode; deselecting it empties
// the field in either mode.
void SurveyPromotionView::SetInputAnswerSelected(bool selected) {
    if (selected) {
        if (_config.SingleAnswer)
            for (const auto& row : _answerViews)
                if (row) row->SetSelected(false);
    } else if (_answerInputField) {
        _answerInputField->SetTextSilently("");
    }
    ShowAll(_inputAnswerSelectedHolders, selected);
    _inputAnswerSelected = selected;
}

void SurveyPromotionView::ReevaluateInputAnswer() {
    // Text of spaces alone counts as no answer: three spaces trim to nothing, so the field is
    // deselected and emptied.
    const bool typed = _answerInputField && !Trim(_answerInputField->GetText()).empty();
    SetInputAnswerSelected(typed);
}

void SurveyPromotionView::Submit() {
    // The two lists run in parallel: the position at an index belongs to the id at the same index.
    std::vector<std::string> ids, positions;
    for (const auto& row : _answerViews) {
        if (!row || !row->IsSelected()) continue;
        ids.push_back(row->Answer().AnalyticsUid);
        // The position is the row's place among its siblings as shown, after any shuffle, not its
        // index in the config.
        positions.push_back(std::to_string(row->GetNode().SiblingIndex()));
        if (_config.SingleAnswer) break;
    }
    if (_config.AllowInputAnswer) {
        // Focus may have set the flag with nothing typed, so the text is checked once more. This
        // comes after the rows are read because, in single-answer mode, it deselects them when
        // there is text.
        ReevaluateInputAnswer();
        // In single-answer mode a selected row wins over typed text; otherwise the text is added
        // after the rows' ids.
        if (_inputAnswerSelected && (ids.empty() || !_config.SingleAnswer)) {
            ids.emplace_back(Trim(_answerInputField->GetText()));
            positions.push_back(std::to_string(_inputAnswerHolder->SiblingIndex()));
        }
    }
    // With no answer the view stays open and nothing is recorded, reported or granted.
    if (ids.empty()) {
        if (_floatingTextEffect) _floatingTextEffect->PlayFloatingAnimation(_floatingTextAnchor.Get());
        return;
    }
    if (PromotionManager) PromotionManager->MarkSurveyAnswered(_config.Uid);
    const bool single = _config.SingleAnswer;
    // The list is known to hold an entry here, so front() is valid. With several answers allowed,
    // ids a and c at places 0 and 2 are reported as ["a","c"] and ["0","2"]; a single answer a at
    // place 0 is reported as plain a and 0.
    const std::string answerUid = single ? ids.front() : QuotedList(ids);
    const std::string answerNumber = single ? positions.front() : QuotedList(positions);
    Analytics::LogEvent(SurveyEvent(_config.Uid, answerUid, answerNumber));
    Analytics::LogEvent(DauInteractionsEvent(DauInteractions::Promotions::Survey, _config.Uid, answerUid));
    MarkAsInteracted();
    GrantReward(_config.Reward, _config.RewardHeaderText, _config.RewardTitleText, "survey", _config.Uid, {});
    Hide();
}

}  // namespace QFN
