#pragma once

#include <vector>

#include "app/debug/DebugPanelController.h"
#include "core/events/Events.h"

// The debug panels of the event bus, the daily tour, the daily trivia and the boosters.
namespace QFN {

class DailyTriviaManager;

class DailyEventManager;
class Dropdown;
class IEventDispatcher;
class InputField;
class Toggle;

/// Sends three test events through the event bus, at once, with data and after a delay, and logs each that arrives.
class DebugEventSystemPanelController : public DebugPanelController {
public:
    struct TestEvent1 : IEvent {};
    struct TestEvent2 : EventWithData<std::vector<int>> {
        using EventWithData::EventWithData;
    };
    struct TestEvent3 : IEvent {};
    static constexpr double DelaySeconds = 15;

    static void Describe(TypeBuilder<DebugEventSystemPanelController>& type);

    void OnInit() override;
    void OnClose() override;
    void TriggerTestEvent1();
    void TriggerTestEvent2();
    void TriggerTestEvent3();
    void OnTestEvent1(const TestEvent1&);
    void OnTestEvent2(const TestEvent2& event);
    void OnTestEvent3(const TestEvent3&);

private:
    IEventDispatcher* _eventDispatcher = nullptr;
};

/// The daily tour: short debug days, a wiped history, and the current tour deleted, made anew, completed or claimed.
class DebugDailyEventController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugDailyEventController>& type);

    void OnInit() override;
    void FastTimer(bool enable);
    void ResetAllHistory();
    void ResetCurrentEvent();
    void NewCurrentEvent();
    void CompleteCurrentEvent();
    void SetClaimStateForEvent();

private:
    bool Complete();

    Ref<Toggle> _fastTimerToggle;
    DailyEventManager* _dailyEventManager = nullptr;
};

/// The daily trivia: short debug days, the next question, and any day by its number.
class DebugDailyTriviaPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugDailyTriviaPanelController>& type);

    void OnInit() override { EnabledHolderRefresh(); }
    void EnableDebug(bool enable);
    void EnabledHolderRefresh();
    void SkipToNext();
    void ShowNextTrivia();

private:
    [[nodiscard]] DailyTriviaManager* Trivia() const;

    Ref<InputField> _triviaDayInputField;
    Ref<Node> _enabledHolder;
};

/// Adds boosters to the inventory, and keeps the switch that asks for a prize-wheel spin after a purchase.
class DebugBPPanelController : public DebugPanelController {
public:
    static void Describe(TypeBuilder<DebugBPPanelController>& type);

    void OnInit() override;
    void BoosterOptionChangingHandler(int value);
    /// Option 0 is every booster.
    void OnAddBoosterClicked();
    void OnToggleGachaTriggerChange(bool on);

    int numOfBoostersToAdd = 5;
    int curBoosterOption = 0;

private:
    Ref<Dropdown> boostersDropdown;
    Ref<Toggle> gachaWheelToggle;
};

}  // namespace QFN
