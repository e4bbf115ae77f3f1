/*
 * Drives four debug panels: test events on the bus, the daily event, the daily trivia and the
 * boosters. Each Describe names the fields and handlers of its panel, and the handlers reach the
 * game through what Screen() offers. The event dispatcher, the daily event manager and the trivia
 * manager may be null, so the code checks them before it calls them. The daily event panel saves
 * the player after it changes the record or the history. Toggles get their stored value silently
 * and their listener only afterwards, so that showing a value does not run its handler.
 */
#include "app/debug/DebugLiveOpsPanels.h"

#include <charconv>

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/Player.h"
#include "app/debug/DebugScreenController.h"
#include "base/Log.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "liveops/daily/DailyEvent.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/trivia/DailyTriviaManager.h"

namespace QFN {

void DebugEventSystemPanelController::Describe(TypeBuilder<DebugEventSystemPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(TriggerTestEvent1, TriggerTestEvent2, TriggerTestEvent3);
}

// Each listener is removed before it is added, so a second OnInit without an OnClose in between
// does not register the panel twice and log each event twice.
void DebugEventSystemPanelController::OnInit() {
    _eventDispatcher = Screen().eventDispatcher;
    if (!_eventDispatcher) return;
    using Self = DebugEventSystemPanelController;
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent1);
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent2);
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent3);
    _eventDispatcher->AddListener(this, &Self::OnTestEvent1);
    _eventDispatcher->AddListener(this, &Self::OnTestEvent2);
    _eventDispatcher->AddListener(this, &Self::OnTestEvent3);
}

void DebugEventSystemPanelController::OnClose() {
    if (!_eventDispatcher) return;
    using Self = DebugEventSystemPanelController;
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent1);
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent2);
    _eventDispatcher->RemoveListener(this, &Self::OnTestEvent3);
}

void DebugEventSystemPanelController::TriggerTestEvent1() {
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(TestEvent1());
}

void DebugEventSystemPanelController::TriggerTestEvent2() {
    if (_eventDispatcher) _eventDispatcher->TriggerEvent(TestEvent2({1, 2, 3}));
}

void DebugEventSystemPanelController::TriggerTestEvent3() {
    // The event is due after DelaySeconds, 15 seconds. If the panel closes sooner, OnClose has
    // removed the listener and the arrival is not logged.
    if (_eventDispatcher) _eventDispatcher->TriggerEventWithDelay(TestEvent3(), DelaySeconds);
}

void DebugEventSystemPanelController::OnTestEvent1(const TestEvent1&) { Log::Info("TEST EVENT 1 received"); }

void DebugEventSystemPanelController::OnTestEvent2(const TestEvent2& event) {
    // The doubled braces print literal braces and the inner pair takes the joined numbers, so the
    // 1, 2, 3 of TriggerTestEvent2 is logged as {1,2,3}.
    Log::Info("TEST EVENT 2 received with data {{{}}}", fmt::join(event.Data, ","));
}

void DebugEventSystemPanelController::OnTestEvent3(const TestEvent3&) { Log::Info("TEST EVENT 3 received with delay"); }

void DebugDailyEventController::Describe(TypeBuilder<DebugDailyEventController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_fastTimerToggle, FastTimer, ResetAllHistory, ResetCurrentEvent, NewCurrentEvent, CompleteCurrentEvent,
                SetClaimStateForEvent);
}

void DebugDailyEventController::OnInit() {
    _dailyEventManager = Screen().Context().TryResolve<DailyEventManager>().Get();
    // Without a manager the toggle gets neither a value nor a listener.
    if (!_dailyEventManager) return;
    _fastTimerToggle->SetOnSilently(_dailyEventManager->DebugQuickEventDuration);
    _fastTimerToggle->onValueChanged.Add(this, &DebugDailyEventController::FastTimer);
}

void DebugDailyEventController::FastTimer(bool enable) {
    if (_dailyEventManager) _dailyEventManager->DebugQuickEventDuration = enable;
}

// Clears the history only; the current event stays, unlike in ResetCurrentEvent.
void DebugDailyEventController::ResetAllHistory() {
    Screen().playerManager->Player().PlayerDO().DailyEventsHistory.clear();
    Screen().playerManager->Save(false);
}

void DebugDailyEventController::ResetCurrentEvent() {
    Screen().playerManager->Player().PlayerDO().DailyEventsHistory.clear();
    if (_dailyEventManager && _dailyEventManager->CurrentDailyEvent()) _dailyEventManager->DebugDeleteDailyEvent();
    Screen().playerManager->Save(false);
}

void DebugDailyEventController::NewCurrentEvent() {
    if (!_dailyEventManager) return;
    const auto& history = Screen().playerManager->Player().PlayerDO().DailyEventsHistory;
    // A current event blocks a new one until it is the last entry of the history. With event "b"
    // running, a history that ends in "a", or an empty one, returns here; one that ends in "b"
    // goes on. With no current event the history does not matter.
    if (const IDailyEvent* current = _dailyEventManager->CurrentDailyEvent();
        current && (history.empty() || history.back()->EventId != current->Record().EventId()))
        return;
    _dailyEventManager->CreateNewDailyEvent();
    Screen().playerManager->Save(false);
}

// Marks the levels 0 to LevelCount() - 1 of the current event as collected, and returns false when
// there is no manager or no event. It does not save: the callers do, so that SetClaimStateForEvent
// can set the state first and save once.
bool DebugDailyEventController::Complete() {
    const IDailyEvent* current = _dailyEventManager ? _dailyEventManager->CurrentDailyEvent() : nullptr;
    if (!current) return false;
    DailyEventRecord& record = current->Record();
    for (int i = 0; i < record.LevelCount(); ++i) record.UpdateProgressState(i, DailyEventLevelState::Collected);
    return true;
}

void DebugDailyEventController::CompleteCurrentEvent() {
    if (Complete()) Screen().playerManager->Save(false);
}

void DebugDailyEventController::SetClaimStateForEvent() {
    if (!Complete()) return;
    // No null checks are needed here, since Complete() returned true only after finding both the
    // manager and its current event.
    _dailyEventManager->CurrentDailyEvent()->Record().SetState(DailyEventRecordState::POIVisited);
    Screen().playerManager->Save(false);
}

void DebugDailyTriviaPanelController::Describe(TypeBuilder<DebugDailyTriviaPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_triviaDayInputField, _enabledHolder, EnableDebug, SkipToNext, ShowNextTrivia);
}

DailyTriviaManager* DebugDailyTriviaPanelController::Trivia() const { return Screen().dailyTriviaManager.Get(); }

void DebugDailyTriviaPanelController::EnableDebug(bool enable) {
    if (auto* trivia = Trivia()) trivia->IsDebugEnabled = enable;
    EnabledHolderRefresh();
}

void DebugDailyTriviaPanelController::EnabledHolderRefresh() {
    const auto* trivia = Trivia();
    // The holder follows the manager's own flag, so it is hidden when there is no manager, even if
    // EnableDebug(true) was just called.
    _enabledHolder->SetActive(trivia && trivia->IsDebugEnabled);
}

void DebugDailyTriviaPanelController::SkipToNext() {
    if (auto* trivia = Trivia()) trivia->SkipToNextTrivia();
}

void DebugDailyTriviaPanelController::ShowNextTrivia() {
    const std::string& text = _triviaDayInputField->GetText();
    int day = 0;
    // The whole text must be a number: "12" passes, while "12a", " 12" and an empty field are
    // logged as errors and leave the day alone.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
        text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Log::Error("Couldn't parse to integer: {}", text);
    } else {
        if (auto* trivia = Trivia()) trivia->SetTriviaDay(day);
    }
    EnabledHolderRefresh();
}

void DebugBPPanelController::Describe(TypeBuilder<DebugBPPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(boostersDropdown, gachaWheelToggle, numOfBoostersToAdd, BoosterOptionChangingHandler,
                OnAddBoosterClicked, OnToggleGachaTriggerChange);
}

void DebugBPPanelController::OnInit() {
    std::vector<std::string> options = boostersDropdown->Options();
    // The uids go after the options that the dropdown already has. OnAddBoosterClicked walks the
    // same config in the same order, so the positions match when exactly one option, the one for
    // every booster, comes first.
    for (const auto& [uid, booster] : Screen().config->Get<PBConfig::BoosterConfig>()) options.push_back(uid);
    boostersDropdown->SetOptions(options);
    boostersDropdown->onValueChanged.Add(this, &DebugBPPanelController::BoosterOptionChangingHandler);
    const Settings& settings = System<Settings>();
    // Without a stored key the toggle keeps the state it already has; with one, only the value 1
    // shows as on.
    if (settings.HasKey(DebugScreenController::TriggerGachaSpinKey))
        gachaWheelToggle->SetOnSilently(settings.GetInt(DebugScreenController::TriggerGachaSpinKey) == 1);
    gachaWheelToggle->onValueChanged.Add(this, &DebugBPPanelController::OnToggleGachaTriggerChange);
}

void DebugBPPanelController::BoosterOptionChangingHandler(int value) {
    curBoosterOption = value;
    Log::Info("{}", value);
}

void DebugBPPanelController::OnAddBoosterClicked() {
    Inventory& inventory = Screen().playerManager->PlayerInventory();
    int index = 0;
    // The index is raised before the comparison, so the first booster of the config is option 1.
    // Option 2 adds numOfBoostersToAdd of the second booster alone; option 0 adds that many of
    // each.
    for (const auto& [uid, booster] : Screen().config->Get<PBConfig::BoosterConfig>())
        if (++index == curBoosterOption || curBoosterOption == 0) inventory.AddBooster(uid, numOfBoostersToAdd);
}

void DebugBPPanelController::OnToggleGachaTriggerChange(bool on) {
    // The setting is what OnInit reads when the panel is set up again; the static flag changes the
    // running game at once.
    System<Settings>().SetInt(DebugScreenController::TriggerGachaSpinKey, on ? 1 : 0);
    DebugScreenController::TriggerGachaSpinAfterIAP = on;
}

}  // namespace QFN
