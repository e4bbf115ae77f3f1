#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/debug/DebugPanelController.h"

namespace QFN {

class Button;
class Dropdown;
class InputField;
class Text;
class Toggle;

/// The debug screen's odd jobs: recording switch, seasonal event override, an event's league, the baskets' debug days,
/// a config refresh with a new login, a pretended low-memory warning, and a deep link as if it came from outside.
class DebugExtraPanelController : public DebugPanelController {
public:
    static constexpr std::array<std::string_view, 5> GameEventsOverrideUidsSubstrings{"-none-", "koala", "love",
                                                                                      "oscar", "easter"};

    static void Describe(TypeBuilder<DebugExtraPanelController>& type);

    void OnInit() override;
    void UpdateMatch3Recording();
    void ToggleMatch3Recording();
    /// The first override toggle that is on wins; none clears the override.
    void OnToggleChanged(bool);
    void OnLeagueValueChanged(int newValue);
    void TestDeepLink();

    [[nodiscard]] std::string OverrideGameEvent() const;
    void SetOverrideGameEvent(const std::string& value);

private:
    Ref<InputField> _eventNameInputField, _deepLinkText;
    Ref<Dropdown> _leagueDropdown;
    Ref<Button> _toggleMatch3Recording, _enableBasketDebug, _disableBasketDebug, _fetchConfig, _lowMemoryTrigger,
        _deepLinkExecution;
    Ref<Text> _toggleMatch3RecordingText;
    std::vector<Ref<Toggle>> _gameEventsOverrideToggles;
};

}  // namespace QFN
