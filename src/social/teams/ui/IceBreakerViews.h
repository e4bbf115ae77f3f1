// The question of the day in the team chat: its banner, and the screen where the player answers it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"

namespace QFN {

// These types appear below only in handles, pointers and references, so their headers can stay in
// the source file.
class Animator;
class Button;
class IceBreakerQuestion;
class ILocalizationManager;
class Image;
class InputField;
class LocalizedTextPro;
class Template;
class Text;
class Timeline;
class UICurrencyFXedComponent;

/// The banner over the chat: today's question, lit until it is answered or opened.
class IceBreakerPanel : public Component {
public:
    static void Describe(TypeBuilder<IceBreakerPanel>& type);

    // The question is read during the call and not kept; the callback is kept until the next
    // Setup.
    void Setup(const IceBreakerQuestion& question, std::function<void()> clickCallback);
    void ShowHighlight(bool show);
    /// For three seconds from the last call.
    void ShowAlreadyAnsweredText();
    // Clears a note left from earlier before the banner appears.
    void Show();
    void Hide() { SetActive(false); }

protected:
    void OnStart() override;

private:
    Ref<LocalizedTextPro> _titleText, _questionText;
    std::vector<Ref<Node>> _highlightObjects;
    Ref<Button> _button;
    Ref<Node> _alreadyAnsweredText;
    Ref<Image> _characterImage;
    // May be empty; a click then does nothing.
    std::function<void()> _clickCallback;
    // Holds the timer while the note is up and is empty otherwise.
    std::optional<RoutineHandle> _hideNote;
};

/// One preset answer.
class AnswerView : public Component {
public:
    static void Describe(TypeBuilder<AnswerView>& type);

    void Setup(int index, const std::string& answerText, std::function<void(int)> selectedCallback);
    // Changes only the look. The choice itself is kept by the screen.
    void Select(bool selected);

private:
    Ref<Node> _selected, _deselected;
    // Row labels by position; a row past the end shows its number, counted from 1.
    std::vector<std::string> _indexes;
    Ref<Text> _label;
    Ref<LocalizedTextPro> _answerText;
    Ref<Button> _selectButton;
    std::function<void(int)> _selectedCallback;
    // Counted from 0 and handed to the callback on a click.
    int _index = 0;
};

/// Up to three preset answers and one typed answer.
class IceBreakerScreen : public ContextedUiBehaviour {
public:
    // The first index after the preset rows 0 to 2, so one number can hold either kind of choice.
    // It has to stay equal to the number of rows that Setup creates.
    static constexpr int CustomAnswerIndex = 3;
    static constexpr auto HideTrigger = "Hide";
    using AnswerCallback = std::function<void(IceBreakerQuestion&, const std::string&)>;

    static void Describe(TypeBuilder<IceBreakerScreen>& type);

    // Keeps a pointer to the question and marks it as shown.
    void Setup(IceBreakerQuestion& question, AnswerCallback answerCallback);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void HideWithAnimation();
    void TryToAnswer();
    // Takes -1 for no choice, 0 to 2 for a preset answer and CustomAnswerIndex for the typed one.
    void AnswerSelectedHandler(int index);

protected:
    void InitWithContextInternal(IContext& context) override;
    void OnStart() override;

private:
    void PlayHint();

    Ref<Animator> _animator;
    Ref<Button> _closeButton;
    Ref<LocalizedTextPro> _titleText, _questionText;
    Ref<InputField> _answerInputField;
    Ref<Button> _answerButton;
    Ref<UICurrencyFXedComponent> _rewardView;
    Asset<Template> _answerTemplate;
    Ref<Node> _answersRoot, _customAnswerMarker, _hintAnchor;
    Ref<Timeline> _hintEffect;
    Service<ILocalizationManager> _localizationManager;
    AnswerCallback _answerCallback;
    // Not owned, and null until the first Setup.
    IceBreakerQuestion* _question = nullptr;
    // Grows to three on the first Setup and is reused from then on; unused rows are inactive.
    std::vector<Ref<AnswerView>> _instantiatedAnswers;
    int _selectedIndex = -1;
};

}  // namespace QFN
