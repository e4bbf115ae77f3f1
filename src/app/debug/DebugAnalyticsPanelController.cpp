/*
 * Builds one panel item for each listed event class by creating a blank event and reading the keys
 * of its EventParameters. ForEachEventClass supplies the blanks, and the panel's Setup turns each
 * into a name and a list of prefixed keys. The item's Setup lays out one row per key, and LogEvent
 * later pairs keys and rows by index to send what was typed.
 */
#include "app/debug/DebugAnalyticsPanelController.h"

#include "base/Log.h"
#include "base/TypeName.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/FunnelEvent.h"
#include "core/analytics/SessionEvents.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "liveops/races/RaceTypes.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "platform/analytics/LevelEvents.h"

namespace QFN {
namespace {

/// Shows a blank event of each class.
void ForEachEventClass(const std::function<void(const BaseEvent&)>& visit) {
    // The fold calls visit for one argument after another, from left to right. The events are
    // temporaries of the call, so a visitor must copy what it wants to keep.
    const auto visitAll = [&](const auto&... events) { (visit(events), ...); };
    // Blank arguments are enough because only the class and the parameter keys are read. An event
    // class appears in the panel only if it is listed in one of these calls.
    visitAll(DauInteractionsEvent("", ""), CurrencyFlowEvent("", "", "", "", "", 0), IAPPurchaseEvent({}),
             FunnelEvent("", "", ""), FunnelStuckEvent("", ""), SurveyEvent("", "", ""), ErrorMessage("", "", "", ""));
    visitAll(DeepLinkReceivedEvent("", ""), PoiInstallEvent("", ""), ArtSelfieInstallEvent(), ReplayInstall("", ""));
    visitAll(AdEngagementEvent(""), DailyTriviaEngagementEvent("", 0, false), NegativeRateEvent(""),
             PositiveRateEvent(), SaleEngagementEvent("", ""), SelfieEngagementEvent(), SocialEngagementEvent("", ""),
             StoryEngagementEvent(), TipJarEngagementEvent(""), WanderfeedEngagementEvent(""),
             WeekendTourEngagementEvent());
    visitAll(LevelStartedEvent(Data::Map()), Analytics::LevelPlayedEvent(LevelAttemptReport()),
             LevelPlayedEventExtra({}, 0, "", 0, ""), LevelStuckEvent("", "", ""));
    visitAll(RaceEventAnalyticsEventReleased(0, ""), RaceEventAnalyticsRaceStarted(0, ""),
             RaceEventAnalyticsRaceEnded(0, false, 0, 0, 0, ""));
    visitAll(LoginEvent(SessionReport()), ResumeEvent(SessionReport()), SaveGameSelectedEvent({}, false),
             SaveGameAppliedEvent({}, false), SaveGameMissingEvent({}, false, false, false));
}

}  // namespace

void DebugAnalyticsEventItemObject::Describe(TypeBuilder<DebugAnalyticsEventItemObject>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_parametersTransform, _eventNameText, LogEvent);
}

void DebugAnalyticsEventItemObject::Setup(std::string eventName, std::vector<std::string> parameters) {
    _eventName = std::move(eventName);
    _parameters = std::move(parameters);
    _eventNameText->SetText(_eventName);
    Node& rows = *_parametersTransform;
    for (int i = 0; i < std::ssize(_parameters); ++i) {
        // With two rows in place and four parameters, rows 0 and 1 are reused and two copies of
        // row 0 are added. At least one row must therefore exist as the model.
        Node& row = i < rows.ChildCount() ? rows.Child(i) : rows.Child(0).Clone(&rows);
        row.SetActive(true);
        row.GetInChildren<Text>()->SetText(_parameters[i]);
    }
}

void DebugAnalyticsEventItemObject::LogEvent() const {
    Data::Map values;
    // Row i belongs to parameter i because Setup filled them in that order, so the rows must not
    // be rearranged in between. Values go out as text, whatever type the real event uses.
    for (int i = 0; i < std::ssize(_parameters); ++i)
        values[_parameters[i]] = _parametersTransform->Child(i).GetInChildren<InputField>()->GetText();
    // What is sent is a DebugEvent carrying the shown name, not an object of the listed class.
    Analytics::LogEvent(DebugEvent(_eventName, std::move(values)));
}

void DebugAnalyticsPanelController::Describe(TypeBuilder<DebugAnalyticsPanelController>& type) {
    type.Extends<DebugPanelController>();
    QFN_MEMBERS(_itemTemplate, _container);
}

void DebugAnalyticsPanelController::Setup() {
    ForEachEventClass([this](const BaseEvent& event) {
        // The reference yields the concrete event class only because typeid looks at the object
        // itself, which requires BaseEvent to be polymorphic.
        const std::string name = TypeName(typeid(event));
        Log::Write(Log::Level::Info, name);
        std::vector<std::string> parameters;
        // A key "zone" becomes "debug_zone", both as the label of its row and as the key that
        // LogEvent sends.
        for (const auto& [key, value] : event.EventParameters) parameters.push_back("debug_" + key);
        _itemTemplate->Instantiate<DebugAnalyticsEventItemObject>(_container).Setup(name, std::move(parameters));
    });
}

}  // namespace QFN
