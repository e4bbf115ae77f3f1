/*
 * Gives each kind of event a type of its own, whose constructor takes what the event reports as
 * arguments. The types add no field to BaseEvent, so one copied into a plain BaseEvent loses
 * nothing. A caller builds one, often as a temporary, and hands it to Analytics::LogEvent. Several
 * constructors take texts side by side, where a swapped pair compiles and reports wrong data.
 */
#pragma once

#include <string_view>

#include "core/analytics/BaseEvent.h"
#include "core/analytics/DauInteractions.h"
#include "core/analytics/Engagement.h"

// The analytics events of general use. Those of levels, sessions, purchases and the funnel have their own headers.
namespace QFN {

struct DeepLinkReceivedEvent : BaseEvent {
    DeepLinkReceivedEvent(std::string_view feature, std::string_view url);
};

struct PoiInstallEvent : BaseEvent {
    PoiInstallEvent(std::string_view poiUid, std::string_view senderUid);
};

struct ArtSelfieInstallEvent : BaseEvent {
    ArtSelfieInstallEvent();
};

struct ReplayInstall : BaseEvent {
    ReplayInstall(std::string_view levelUid, std::string_view senderUid);
};

// The first three arguments take texts such as those in CurrencyFlow.h, which this header does not
// include. Five texts in a row share one type, so check their order at each call.
struct CurrencyFlowEvent : BaseEvent {
    CurrencyFlowEvent(std::string_view category, std::string_view family, std::string_view item,
                      std::string_view movement, std::string_view currencyName, int currencyAmount);
};

// The item may be left out when the family already tells the whole interaction.
struct DauInteractionsEvent : BaseEvent {
    DauInteractionsEvent(std::string_view category, std::string_view family, std::string_view item = {});
};

struct AdEngagementEvent : BaseEvent {
    explicit AdEngagementEvent(std::string_view source);
};

// An int and a bool convert to each other silently, so swapping `streak` and `correct` still
// compiles.
struct DailyTriviaEngagementEvent : BaseEvent {
    DailyTriviaEngagementEvent(std::string_view uid, int streak, bool correct);
};

// Engagement::NegativeRate has the texts for `rate`, Confused and NotHappy.
struct NegativeRateEvent : BaseEvent {
    explicit NegativeRateEvent(std::string_view rate);
};

struct PositiveRateEvent : BaseEvent {
    PositiveRateEvent();
};

struct SaleEngagementEvent : BaseEvent {
    SaleEngagementEvent(std::string_view productId, std::string_view discount);
};

struct SelfieEngagementEvent : BaseEvent {
    SelfieEngagementEvent();
};

struct SocialEngagementEvent : BaseEvent {
    SocialEngagementEvent(std::string_view source, std::string_view action);
};

struct StoryEngagementEvent : BaseEvent {
    StoryEngagementEvent();
};

struct TipJarEngagementEvent : BaseEvent {
    explicit TipJarEngagementEvent(std::string_view uid);
};

struct WanderfeedEngagementEvent : BaseEvent {
    explicit WanderfeedEngagementEvent(std::string_view entityUid);
};

struct WeekendTourEngagementEvent : BaseEvent {
    WeekendTourEngagementEvent();
};

struct ErrorMessage : BaseEvent {
    ErrorMessage(std::string_view currentScreen, std::string_view nextScreen, std::string_view condition,
                 std::string_view stacktrace);
};

// `answerNumber` is a text, so a caller that holds a number converts it first.
struct SurveyEvent : BaseEvent {
    SurveyEvent(std::string_view surveyUid, std::string_view answerUid, std::string_view answerNumber);
};

// FunnelTracker::SendFunnel passes the funnel's name and its whole trail, such as "a|b" after a
// start with "a" and an update with "b".
struct FunnelStuckEvent : BaseEvent {
    FunnelStuckEvent(std::string_view funnel, std::string_view data);
};

/// Any name and parameters.
struct DebugEvent : BaseEvent {
    using BaseEvent::BaseEvent;
};

}  // namespace QFN
