/*
 * Turns typed arguments into analytics events: each constructor hands BaseEvent a name and, where
 * the event has details, a list of keys and values, and does nothing more. Callers pass the result
 * to Analytics::LogEvent or a related call. Names and keys are shared constants, so changing one
 * affects each event that uses it. Values go in as given, except that DailyTriviaEngagementEvent
 * writes its number and bool as text and ErrorMessage shortens two texts.
 */
#include "core/analytics/AnalyticsEvents.h"

#include "core/analytics/CurrencyFlow.h"
#include "core/analytics/EventNames.h"
#include "util/StringExtensions.h"

namespace QFN {

// Applied to the condition and the stack trace separately, so a long trace takes nothing from the
// condition's share.
constexpr size_t LongestErrorText = 100;

DeepLinkReceivedEvent::DeepLinkReceivedEvent(std::string_view feature, std::string_view url)
    : BaseEvent(EventNames::DeepLinkReceived,
                {{CustomEventParameters::DynamicLinkFeature, feature}, {CustomEventParameters::DynamicLinkUrl, url}}) {}

// Both arguments are string views, so swapping them at a call compiles and files each under the
// other's key.
PoiInstallEvent::PoiInstallEvent(std::string_view poiUid, std::string_view senderUid)
    : BaseEvent(EventNames::PoiInstall,
                {{CustomEventParameters::PoiUid, poiUid}, {CustomEventParameters::SenderUid, senderUid}}) {}

ArtSelfieInstallEvent::ArtSelfieInstallEvent() : BaseEvent(EventNames::ArtSelfieInstall) {}

ReplayInstall::ReplayInstall(std::string_view levelUid, std::string_view senderUid)
    : BaseEvent(EventNames::ReplayInstall,
                {{CustomEventParameters::LevelUid, levelUid}, {CustomEventParameters::SenderUid, senderUid}}) {}

// The first three keys are the ones DauInteractionsEvent uses. The amount stays an int, unlike the
// streak in DailyTriviaEngagementEvent, and isn't checked against the movement text.
CurrencyFlowEvent::CurrencyFlowEvent(std::string_view category, std::string_view family, std::string_view item,
                                     std::string_view movement, std::string_view currencyName, int currencyAmount)
    : BaseEvent(CurrencyFlow::Name, {{GenericTaxonomyProperties::Category, category},
                                     {GenericTaxonomyProperties::Family, family},
                                     {GenericTaxonomyProperties::Item, item},
                                     {CustomEventParameters::CurrencyMovement, movement},
                                     {CustomEventParameters::CurrencyName, currencyName},
                                     {CustomEventParameters::CurrencyAmount, currencyAmount}}) {}

// For "tap_on_hud" and "lives", the first is the category and the second the family. The item key
// is added whatever its value.
DauInteractionsEvent::DauInteractionsEvent(std::string_view category, std::string_view family, std::string_view item)
    : BaseEvent(DauInteractions::Name, {{GenericTaxonomyProperties::Category, category},
                                        {GenericTaxonomyProperties::Family, family},
                                        {GenericTaxonomyProperties::Item, item}}) {}

AdEngagementEvent::AdEngagementEvent(std::string_view source)
    : BaseEvent(Engagement::Ad::Name, {{Engagement::Ad::Source, source}}) {}

// All three values are sent as text: a streak of 3 with a wrong answer gives "3" and "False", with
// a capital letter.
DailyTriviaEngagementEvent::DailyTriviaEngagementEvent(std::string_view uid, int streak, bool correct)
    : BaseEvent(Engagement::DailyTrivia::Name,
                {{Engagement::DailyTrivia::Uid, uid},
                 {Engagement::DailyTrivia::Streak, std::to_string(streak)},
                 {Engagement::DailyTrivia::AnsweredCorrectly, correct ? "True" : "False"}}) {}

// The rate arrives as text, so a caller that holds a number must format it first.
NegativeRateEvent::NegativeRateEvent(std::string_view rate)
    : BaseEvent(Engagement::NegativeRate::Name, {{Engagement::NegativeRate::Rate, rate}}) {}

// Here the constant is itself the event's name, with no keys beneath it, unlike
// Engagement::NegativeRate.
PositiveRateEvent::PositiveRateEvent() : BaseEvent(Engagement::PositiveRate) {}

SaleEngagementEvent::SaleEngagementEvent(std::string_view productId, std::string_view discount)
    : BaseEvent(Engagement::Sale::Name,
                {{Engagement::Sale::ProductId, productId}, {Engagement::Sale::Discount, discount}}) {}

SelfieEngagementEvent::SelfieEngagementEvent() : BaseEvent(Engagement::Selfie) {}

SocialEngagementEvent::SocialEngagementEvent(std::string_view source, std::string_view action)
    : BaseEvent(Engagement::Social::Name,
                {{Engagement::Social::Source, source}, {Engagement::Social::Action, action}}) {}

StoryEngagementEvent::StoryEngagementEvent() : BaseEvent(Engagement::Story) {}

TipJarEngagementEvent::TipJarEngagementEvent(std::string_view uid)
    : BaseEvent(Engagement::TipJar::Name, {{Engagement::TipJar::Uid, uid}}) {}

// The uid is sent under the key Entity, not under a Uid key as in TipJarEngagementEvent.
WanderfeedEngagementEvent::WanderfeedEngagementEvent(std::string_view entityUid)
    : BaseEvent(Engagement::Wanderfeed::Name, {{Engagement::Wanderfeed::Entity, entityUid}}) {}

WeekendTourEngagementEvent::WeekendTourEngagementEvent() : BaseEvent(Engagement::WeekendTour) {}

// The two screen names go in whole; only the condition and the stack trace are shortened.
ErrorMessage::ErrorMessage(std::string_view currentScreen, std::string_view nextScreen, std::string_view condition,
                           std::string_view stacktrace)
    : BaseEvent(EventNames::ErrorMessage,
                {{CustomEventParameters::CurrentScreen, currentScreen},
                 {CustomEventParameters::NextScreen, nextScreen},
                 {CustomEventParameters::Condition, Truncate(condition, LongestErrorText)},
                 {CustomEventParameters::Stacktrace, Truncate(stacktrace, LongestErrorText)}}) {}

// The answer's number is text too, so the three arguments share one type and their order matters.
SurveyEvent::SurveyEvent(std::string_view surveyUid, std::string_view answerUid, std::string_view answerNumber)
    : BaseEvent(EventNames::Survey, {{CustomEventParameters::SurveyUid, surveyUid},
                                     {CustomEventParameters::AnswerUid, answerUid},
                                     {CustomEventParameters::AnswerNumber, answerNumber}}) {}

FunnelStuckEvent::FunnelStuckEvent(std::string_view funnel, std::string_view data)
    : BaseEvent(EventNames::FunnelStuck,
                {{CustomEventParameters::FunnelId, funnel}, {CustomEventParameters::StuckDetails, data}}) {}

}  // namespace QFN
