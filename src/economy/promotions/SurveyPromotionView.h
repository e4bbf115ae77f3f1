/*
 * Holds the survey's config, the row that shows one answer, and the view that joins them. A row
 * knows nothing of the other rows and passes taps on through its callback, while the view applies
 * the single-answer rule across the rows and the typed answer.
 */
#pragma once

// A promotion that asks the player one question. The answers are set on its template; submitting records the survey as
// answered, reports the answers and grants the survey's reward.

#include "economy/promotions/PromotionModal.h"

namespace QFN {

class FloatingTextEffect;
class InputField;
class RewardButtonView;
class Template;

struct SurveyAnswer {
    static void Describe(TypeBuilder<SurveyAnswer>& type);

    /// Its id in the report.
    std::string AnalyticsUid;
    // A text id that the row passes to SetTextId, not the words themselves.
    std::string Text;
};

struct SurveyPromotionConfig {
    static void Describe(TypeBuilder<SurveyPromotionConfig>& type);

    // Marks the survey as answered and names it in the reports.
    std::string Uid;
    std::string Title, Question;
    std::string Reward;
    std::string RewardHeaderText = "ANNOUNCEMENT_REWARD_TITLE";
    std::string RewardTitleText = "ANNOUNCEMENT_REWARD_SUBTITLE";
    bool RandomizeOrder = false;
    // Also sets the form of the report: a plain value when true, a quoted list when false, even if
    // only one answer was chosen.
    bool SingleAnswer = true;
    bool AllowInputAnswer = false;
    std::vector<SurveyAnswer> Answers;
};

/// One answer row.
class SurveyAnswerView : public Component {
public:
    static void Describe(TypeBuilder<SurveyAnswerView>& type);

    void Setup(const SurveyAnswer& surveyAnswer, std::function<void(SurveyAnswerView&)> selectedCallback);
    void SetSelected(bool selected);
    void ToggleSelection();
    [[nodiscard]] bool IsSelected() const { return _isSelected; }
    [[nodiscard]] const SurveyAnswer& Answer() const { return _surveyAnswer; }

private:
    Ref<LocalizedTextPro> _answerText;
    Ref<Button> _actionButton;
    std::vector<Ref<Node>> _notSelectedHolders, _selectedHolders;
    SurveyAnswer _surveyAnswer;
    bool _isSelected = false;
    std::function<void(SurveyAnswerView&)> _selectedCallback;
};

class SurveyPromotionView : public PromotionView {
public:
    static void Describe(TypeBuilder<SurveyPromotionView>& type);

    /// The answer button.
    void Submit();

protected:
    void OnInitWithContextInternal(IContext& context) override {}
    void OnSetup() override;

private:
    void OnAnswerToggled(SurveyAnswerView& row);
    void SetInputAnswerSelected(bool selected);
    void ReevaluateInputAnswer();

    SurveyPromotionConfig _config;
    Ref<LocalizedTextPro> _title, _question;
    // Shown only when more than one answer may be chosen.
    std::vector<Ref<Node>> _multiAnswerHolders;
    Asset<Template> _answerViewTemplate;
    Ref<Node> _answersRoot;
    Ref<Node> _inputAnswerHolder;
    Ref<RewardButtonView> _rewardView;
    Ref<InputField> _answerInputField;
    std::vector<Ref<Node>> _inputAnswerSelectedHolders;
    Ref<Button> _answerButton;
    Ref<Node> _floatingTextAnchor;
    Ref<FloatingTextEffect> _floatingTextEffect;
    // Rows in the order of _answers, emptied and refilled by each OnSetup.
    std::vector<Ref<SurveyAnswerView>> _answerViews;
    // The config's answers in the order shown, shuffled if the config asks for it.
    std::vector<SurveyAnswer> _answers;
    // May be true while the field is still empty, since focus sets it; Submit checks the text
    // before relying on it.
    bool _inputAnswerSelected = false;
};

}  // namespace QFN
