#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/events/Events.h"
#include "engine/scene/Component.h"
#include "level_tools/Match3Statistics.h"

// The level editor's pop-ups: an error, the statistics of a series of bot runs, a choice of level, the progress of a
// long process, and the settings of a test run.
namespace QFN {
class Button;
class Dropdown;
class IEventDispatcher;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace QFN

namespace QFN::M3Editor {

/// The user cancelled a running editor process.
struct ProcessCancelledEvent : IEvent {};

class M3EditorExceptionPopup : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<M3EditorExceptionPopup>& type);

    void InitializeByContext(IContext& context) override;
    void Show(const std::string& text);
    void Hide();

private:
    Ref<Button> _closeBgButton, _closeButton;
    Ref<Text> _exceptionText;
};

/// What the bars of one result type show: a count each, and the labels under them.
struct Histogram {
    std::vector<int> Counts;
    std::vector<float> AxisLabels;
};

/// The statistics of a series of bot runs: a tab for each result, its figures and a histogram of its values.
class M3EditorHistogramPopup : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<M3EditorHistogramPopup>& type);

    void InitializeByContext(IContext& context) override;
    void Show(const Match3::Match3Statistics& stats);
    void Hide();
    void ShowTab(const std::string& resultType);

    /// Bins of equal width between the least and the greatest value, or one bar a value when there are few; the
    /// greatest value itself is in no bar.
    [[nodiscard]] static Histogram MakeHistogram(std::span<const int> values, int bars);

private:
    void OnTabChanged(bool);
    void Clear();

    Ref<Button> _closeButton, _closeBgButton;
    Ref<Text> _lossReasonsText, _typeText, _minText, _avgText, _medText, _maxText, _sampleSizeText,
        _allGoalsReachedCountText, _standardDeviationText;
    Ref<Node> _goalReachedTemplate, _goalReachedHolder;
    std::vector<Ref<Node>> _columnTransforms;
    std::vector<Ref<Text>> _middleNumberTexts, _overColumnNumberTexts;
    Ref<Toggle> _tabButtonTemplate;
    std::vector<int> _values;
    std::optional<Match3::Match3Statistics> _shownStats;
    std::vector<Ref<Toggle>> _tabToggles;
    std::vector<float> _barTops;
};

class M3EditorLevelSelectionPopup : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<M3EditorLevelSelectionPopup>& type);

    void InitializeByContext(IContext& context) override;
    void ShowLevelSelection(const std::vector<std::string>& levels, std::function<void(std::string)> selectCallback);
    void Select(const std::string& levelName);
    void OnCloseButton();

private:
    Ref<Button> _closeButton, _buttonTemplate;
    std::function<void(std::string)> _selectCallback;
    std::vector<Ref<Button>> _levelSelectionButtons;
};

/// Two bars of progress for a long process, which may be cancelled or skipped.
class M3EditorProgressPopup : public Component, public IContextInitializable {
public:
    static void Describe(TypeBuilder<M3EditorProgressPopup>& type);

    void InitializeByContext(IContext& context) override;
    void SetProcessTitle(const std::string& title);
    void SetCancelCallback(std::function<void()> callback) { _cancelCallback = std::move(callback); }
    void SetSkipCallback(std::function<void()> callback);
    void ShowFirstBar(const std::string& text, float progress);
    void ShowSecondBar(const std::string& text, float progress);
    void Show();
    void Hide();
    /// Once, until the pop-up is hidden.
    void OnCancelButton();
    void OnSkip();

private:
    Ref<Text> _mainTitle, _firstBarTitle, _secondBarTitle;
    Ref<Image> _firstBarProgressImage, _secondBarProgressImage;
    Ref<Button> _cancelButton, _skipButton;
    std::function<void()> _cancelCallback, _skipCallback;
    Service<IEventDispatcher> _eventDispatcher;
};

/// How many runs a test of levels makes, which levels and by which bot.
class M3EditorTestLevelsLimitPanel : public Component {
public:
    static void Describe(TypeBuilder<M3EditorTestLevelsLimitPanel>& type);

    [[nodiscard]] int LimitValue() const;
    [[nodiscard]] Match3::PickLogic PickLogic() const;
    [[nodiscard]] bool AllLevelsToggleValue() const;
    [[nodiscard]] bool OnlyDropItemLevelsToggleValue() const;

private:
    void OnWake() override;

    Ref<InputField> _passesLimitInput;
    Ref<Toggle> _toggle, _onlyDropItemLevels;
    Ref<Dropdown> _dropDownStatisticsType;
};

}  // namespace QFN::M3Editor
