/*
 * Runs the level editor's popups for errors, test statistics, level choice and progress, and the
 * panel with the limits of a test run. The popups bind their buttons in InitializeByContext, which
 * has to come before they are used; the histogram also measures its bars there, and the progress
 * popup gets its event dispatcher. The histogram's Show builds tabs and goal rows, and a tab
 * change leads through OnTabChanged to ShowTab, which draws the chosen result. Popups that clone
 * nodes from a template keep the clones in a list and destroy them on closing.
 */
#include "tools/editor/EditorPopups.h"

#include <charconv>
#include <cmath>
#include <numeric>

#include "core/events/IEventDispatcher.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace QFN::M3Editor {

void M3EditorExceptionPopup::Describe(TypeBuilder<M3EditorExceptionPopup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeBgButton, _closeButton, _exceptionText);
}

void M3EditorExceptionPopup::InitializeByContext(IContext&) {
    ReplaceOnClick(_closeBgButton, this, &M3EditorExceptionPopup::Hide);
    ReplaceOnClick(_closeButton, this, &M3EditorExceptionPopup::Hide);
}

// The text is set before the popup appears, and Hide empties it again, so an old message doesn't
// linger.
void M3EditorExceptionPopup::Show(const std::string& text) {
    _exceptionText->SetText(text);
    SetActive(true);
}

void M3EditorExceptionPopup::Hide() {
    SetActive(false);
    _exceptionText->SetText("");
}

void M3EditorHistogramPopup::Describe(TypeBuilder<M3EditorHistogramPopup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _closeBgButton, _lossReasonsText, _typeText, _minText, _avgText, _medText, _maxText,
                _sampleSizeText, _allGoalsReachedCountText, _standardDeviationText, _goalReachedTemplate,
                _goalReachedHolder, _columnTransforms, _middleNumberTexts, _overColumnNumberTexts, _tabButtonTemplate);
}

void M3EditorHistogramPopup::InitializeByContext(IContext&) {
    ReplaceOnClick(_closeButton, this, &M3EditorHistogramPopup::Hide);
    ReplaceOnClick(_closeBgButton, this, &M3EditorHistogramPopup::Hide);
    _values.assign(_columnTransforms.size(), 0);
    _barTops.clear();
    // Remembers the top edge of each bar at full height. Clear and ShowTab measure from these
    // values, so this has to run while the bars still stand as laid out; after ShowTab has lowered
    // them, the shorter tops would be taken for full height.
    for (Node* bar : _columnTransforms) _barTops.push_back(bar->OffsetMax().y);
}

// Counts the values into bars and picks the numbers for the axis. There is one count per bar even
// for empty input, when all are 0 and there are no labels; a negative bar count is treated as
// none.
Histogram M3EditorHistogramPopup::MakeHistogram(std::span<const int> values, int bars) {
    Histogram histogram{std::vector<int>(std::max(bars, 0)), {}};
    if (values.empty() || bars < 1) return histogram;
    const auto [least, greatest] = std::ranges::minmax(values);
    // The range is wider than the number of bars, so each bar covers several values. For values
    // from 0 to 20 and 10 bars the width is 2, and a 7 falls into bar floor(3.5) = 3.
    if (bars < greatest - least) {
        const float width = static_cast<float>(greatest - least) / static_cast<float>(bars);
        for (const int value : values) {
            const auto bin = static_cast<int>(std::floor(static_cast<float>(value - least) / width));
            if (bin >= 0 && bin < bars) ++histogram.Counts[bin];
        }
        // Labels the lower edge of every second bar, starting with bar 2. In the same example the
        // labels are 4, 8, 12 and 16.
        for (int i = 0; i < bars - 2; i += 2)
            histogram.AxisLabels.push_back(static_cast<float>(least) + width * static_cast<float>(i + 2));
    } else {
        // The range fits the bars, so each bar stands for one whole number, counted from the
        // least: with a least value of 3, a 5 goes to bar 2.
        for (const int value : values)
            if (value < greatest) ++histogram.Counts[value - least];
        // Even numbers strictly between the two ends get a label: from 3 to 8 these are 4 and 6.
        for (int k = least + 1; k < greatest; ++k)
            if (k % 2 == 0) histogram.AxisLabels.push_back(static_cast<float>(k));
    }
    return histogram;
}

// Keeps the statistics for later tab changes and builds one tab for each result type and one row
// for each goal. It doesn't activate the popup itself; ShowTab does that once a tab is chosen.
void M3EditorHistogramPopup::Show(const Match3::Match3Statistics& stats) {
    _shownStats = stats;
    _goalReachedHolder->DestroyChildren();
    float x = 0;
    Node& tabsParent = *_tabButtonTemplate->GetNode().Parent();
    for (const std::string& resultType : stats.ResultTypes()) {
        Node& node = _tabButtonTemplate->GetNode().Clone(&tabsParent);
        node.SetPosition({x, 0});
        // Tabs stand side by side with a gap of 1. Two tabs of width 80 lie at 0 and 81, and the
        // parent becomes 162 wide.
        x += node.Size().x + 1;
        auto& tab = node.Require<Toggle>();
        tab.onValueChanged.Add(this, &M3EditorHistogramPopup::OnTabChanged);
        if (Text* text = node.GetInChildren<Text>(true)) text->SetText(resultType);
        // The node's name carries the result type: OnTabChanged passes it to ShowTab, so renaming
        // the node would ask for the wrong results.
        node.name = resultType;
        _tabToggles.emplace_back(&tab);
        node.SetActive(true);
    }
    tabsParent.SetWidth(x);
    for (const std::string& goal : stats.GoalResultTypes()) {
        Node& row = _goalReachedTemplate->Clone(_goalReachedHolder.Get());
        if (Node* title = row.Find("GoalReachedTitle"))
            title->Require<Text>().SetText(ReplaceAll(title->Require<Text>().GetText(), "{0}", goal));
        if (Node* number = row.Find("GoalReachedNumber"))
            number->Require<Text>().SetText(
                fmt::format("{}/{}", stats.CountEqualOrGreaterThenCeiling(goal), stats.Count(goal)));
        row.SetActive(true);
    }
    // Comes last, so that the tabs and goal rows are complete when the change handler draws the
    // first tab.
    if (!_tabToggles.empty()) _tabToggles.front()->SetOn(true);
}

// The handler is shared by all tabs, so it ignores its argument and looks for the tab that is on.
// When none is on, the current view stays.
void M3EditorHistogramPopup::OnTabChanged(bool) {
    const auto on = std::ranges::find_if(_tabToggles, [](const Ref<Toggle>& tab) { return tab && tab->IsOn(); });
    if (on == _tabToggles.end()) return;
    for (Toggle* tab : _tabToggles)
        if (Image* image = tab->GetNode().GetInChildren<Image>(true))
            image->color = tab->IsOn() ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1};
    ShowTab((*on)->GetNode().name);
}

// Puts the bars back to full height and empties their labels. It reads a remembered top for each
// bar, so _barTops must already be filled.
void M3EditorHistogramPopup::Clear() {
    for (size_t i = 0; i < _columnTransforms.size(); ++i) {
        Node& bar = *_columnTransforms[i];
        bar.SetOffsets(bar.OffsetMin(), {bar.OffsetMax().x, _barTops[i]});
    }
    std::ranges::fill(_values, 0);
    for (Text* label : _middleNumberTexts) label->SetText("");
    for (Text* label : _overColumnNumberTexts) label->SetText("");
}

void M3EditorHistogramPopup::ShowTab(const std::string& resultType) {
    if (!_shownStats) return;
    // The loops below write only some of the labels, so those of the previous tab have to go
    // first.
    Clear();
    const Match3::Match3Statistics& stats = *_shownStats;
    const std::span<const int> values = stats.GetResults(resultType);
    const Histogram histogram = MakeHistogram(values, static_cast<int>(_columnTransforms.size()));

    _typeText->SetText(ToString(stats.PickLogic));
    _lossReasonsText->SetText(stats.GetLossReasonString());
    if (!values.empty()) {
        const auto [least, greatest] = std::ranges::minmax(values);
        _minText->SetText(std::to_string(least));
        _maxText->SetText(std::to_string(greatest));
        // Starting from 0.0 makes the sum a double, which avoids integer overflow and keeps the
        // fraction.
        const double average = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
        _avgText->SetText(fmt::format("{:.2f}", average));
    }
    _medText->SetText(fmt::format("{:.2f}", static_cast<double>(stats.GetThreshouldForRatio(resultType, 0.5f))));
    _sampleSizeText->SetText(std::to_string(values.size()));
    const std::vector<std::string> goals = stats.GoalResultTypes();
    // The total is taken from the first goal, or is 0 when there are no goals.
    _allGoalsReachedCountText->SetText(fmt::format("{}/{}", stats.CountAllEqualOrGreaterThenCeiling(),
                                                   goals.empty() ? 0 : stats.Count(goals.front())));

    _values = histogram.Counts;
    // The tallest bar sets the scale.
    const int most = _values.empty() ? 0 : *std::ranges::max_element(_values);
    for (size_t i = 0; i < _columnTransforms.size(); ++i) {
        if (i < _overColumnNumberTexts.size() && _values[i] > 0)
            _overColumnNumberTexts[i]->SetText(std::to_string(_values[i]));
        // With no counts at all the ratio is 0, which avoids dividing by zero.
        const float ratio = most < 1 ? 0 : static_cast<float>(_values[i]) / static_cast<float>(most);
        Node& bar = *_columnTransforms[i];
        const Node* parent = bar.Parent();
        const float span = bar.AnchorMax().y - bar.AnchorMin().y;
        // Lowers the top by the missing share of the height that the bar's anchors span. With a
        // parent 200 high, a span of 1, a count of 2 and a highest count of 8, the ratio is 0.25
        // and the top drops by 150. Offsets are measured from the remembered top, so repeated
        // calls don't add up.
        const float lowered = (1 - ratio) * (parent ? parent->Size().y : 0) * span;
        bar.SetOffsets(bar.OffsetMin(), {bar.OffsetMax().x, _barTops[i] - lowered});
    }
    // Labels without a text and texts without a label are both left alone. Under the default
    // rounding mode nearbyint sends halves to the even number, so 2.5 shows as 2 and 3.5 as 4.
    for (size_t i = 0; i < histogram.AxisLabels.size() && i < _middleNumberTexts.size(); ++i)
        _middleNumberTexts[i]->SetText(std::to_string(static_cast<int>(std::nearbyint(histogram.AxisLabels[i]))));
    _standardDeviationText->SetText(fmt::format("{:.0f}", stats.GetStandardDeviation(resultType)));
    SetActive(true);
}

void M3EditorHistogramPopup::Hide() {
    SetActive(false);
    // Before InitializeByContext there are no remembered tops, and Clear would index an empty
    // list.
    if (!_barTops.empty()) Clear();
    // The template is not in this list, so it survives for the next Show.
    for (Toggle* tab : _tabToggles) tab->GetNode().Destroy();
    _tabToggles.clear();
    _goalReachedHolder->DestroyChildren();
}

void M3EditorLevelSelectionPopup::Describe(TypeBuilder<M3EditorLevelSelectionPopup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_closeButton, _buttonTemplate);
}

void M3EditorLevelSelectionPopup::InitializeByContext(IContext&) {
    ReplaceOnClick(_closeButton, this, &M3EditorLevelSelectionPopup::OnCloseButton);
}

void M3EditorLevelSelectionPopup::ShowLevelSelection(const std::vector<std::string>& levels,
                                                     std::function<void(std::string)> selectCallback) {
    _selectCallback = std::move(selectCallback);
    for (const std::string& level : levels) {
        Node& node = _buttonTemplate->GetNode().Clone(_buttonTemplate->GetNode().Parent());
        node.name = level;
        if (Text* text = node.GetInChildren<Text>(true)) text->SetText(level);
        auto& button = node.Require<Button>();
        // The handler holds its own copy of the name, because the caller's list may be gone by the
        // time of the click.
        ReplaceOnClick(&button, this, [this, level] { Select(level); });
        _levelSelectionButtons.emplace_back(&button);
        node.SetActive(true);
    }
    SetActive(true);
}

// The callback has to run before OnCloseButton, which drops it and destroys the buttons. levelName
// refers to the copy held by the clicked button's handler, so it shouldn't be used after closing.
void M3EditorLevelSelectionPopup::Select(const std::string& levelName) {
    if (_selectCallback) _selectCallback(levelName);
    OnCloseButton();
}

// Also serves the close button, where dropping the callback means that nothing is selected.
void M3EditorLevelSelectionPopup::OnCloseButton() {
    _selectCallback = {};
    SetActive(false);
    for (Button* button : _levelSelectionButtons)
        if (button) button->GetNode().Destroy();
    _levelSelectionButtons.clear();
}

void M3EditorProgressPopup::Describe(TypeBuilder<M3EditorProgressPopup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_mainTitle, _firstBarTitle, _secondBarTitle, _firstBarProgressImage, _secondBarProgressImage,
                _cancelButton, _skipButton);
    type.Optional({"_mainTitle"});
}

void M3EditorProgressPopup::InitializeByContext(IContext& context) {
    _firstBarTitle->GetNode().SetActive(false);
    _secondBarTitle->GetNode().SetActive(false);
    _firstBarProgressImage->fillAmount = _secondBarProgressImage->fillAmount = 0;
    ReplaceOnClick(_cancelButton, this, &M3EditorProgressPopup::OnCancelButton);
    ReplaceOnClick(_skipButton, this, &M3EditorProgressPopup::OnSkip);
    // The skip button stays hidden until SetSkipCallback gives it something to do.
    _skipButton->GetNode().SetActive(false);
    _eventDispatcher = context.Link<IEventDispatcher>();
}

void M3EditorProgressPopup::SetProcessTitle(const std::string& title) {
    if (_mainTitle) _mainTitle->SetText(title);
}

void M3EditorProgressPopup::SetSkipCallback(std::function<void()> callback) {
    _skipCallback = std::move(callback);
    _skipButton->GetNode().SetActive(true);
}

// The two bars are independent: each call shows its own title and opens the popup, and the other
// bar keeps its state.
void M3EditorProgressPopup::ShowFirstBar(const std::string& text, float progress) {
    _firstBarTitle->GetNode().SetActive(true);
    _firstBarTitle->SetText(text);
    _firstBarProgressImage->fillAmount = progress;
    SetActive(true);
}

void M3EditorProgressPopup::ShowSecondBar(const std::string& text, float progress) {
    _secondBarTitle->GetNode().SetActive(true);
    _secondBarTitle->SetText(text);
    _secondBarProgressImage->fillAmount = progress;
    SetActive(true);
}

void M3EditorProgressPopup::Show() {
    if (!GetNode().IsActive()) SetActive(true);
}

// Resets both bars for the next run and enables the cancel button again, which OnCancelButton had
// switched off.
void M3EditorProgressPopup::Hide() {
    _firstBarTitle->GetNode().SetActive(false);
    _secondBarTitle->GetNode().SetActive(false);
    _firstBarProgressImage->fillAmount = _secondBarProgressImage->fillAmount = 0;
    SetActive(false);
    _cancelButton->SetInteractable(true);
}

void M3EditorProgressPopup::OnCancelButton() {
    if (!_cancelButton->IsInteractable()) return;
    // The callback is taken out of the field before it runs, so a second call can't run it again.
    if (const auto callback = std::exchange(_cancelCallback, {})) callback();
    _cancelButton->SetInteractable(false);
    // The event goes out on the next frame, after this click has been handled, whether or not
    // there was a callback.
    _eventDispatcher->TriggerEventNextFrame(ProcessCancelledEvent());
}

void M3EditorProgressPopup::OnSkip() {
    if (_skipCallback) _skipCallback();
}

void M3EditorTestLevelsLimitPanel::Describe(TypeBuilder<M3EditorTestLevelsLimitPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_passesLimitInput, _toggle, _onlyDropItemLevels, _dropDownStatisticsType);
}

void M3EditorTestLevelsLimitPanel::OnWake() {
    std::vector<std::string> names;
    for (const Match3::PickLogic logic : EnumValues<Match3::PickLogic>()) names.push_back(ToString(logic));
    // The options follow the order of EnumValues, and PickLogic turns the chosen index back
    // through the same list.
    _dropDownStatisticsType->SetOptions(names);
    // Uses the enum's number as an option index, so the enumerators must count up from 0 without
    // gaps in the order of EnumValues.
    _dropDownStatisticsType->SetValueSilently(static_cast<int>(Match3::PickLogic::UsefulMoves_Win));
}

// Gives 0 for an empty, partly numeric or overflowing text, just as for a typed 0. A negative
// number is returned as typed.
int M3EditorTestLevelsLimitPanel::LimitValue() const {
    const std::string& text = _passesLimitInput->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

Match3::PickLogic M3EditorTestLevelsLimitPanel::PickLogic() const {
    return EnumValues<Match3::PickLogic>().at(_dropDownStatisticsType->Value());
}

bool M3EditorTestLevelsLimitPanel::AllLevelsToggleValue() const { return _toggle->IsOn(); }

bool M3EditorTestLevelsLimitPanel::OnlyDropItemLevelsToggleValue() const { return _onlyDropItemLevels->IsOn(); }

}  // namespace QFN::M3Editor
