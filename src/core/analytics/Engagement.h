/*
 * Supplies the texts for the engagement and rating events declared in AnalyticsEvents.h. An event
 * with parameters has a namespace that holds its name, its parameter keys and, for some, the
 * values a caller may pass. The other events have a name alone.
 */
#pragma once

// The names, keys and values of the engagement events.
namespace QFN::Engagement {

// The events of these four names have constructors without arguments, so the name is all a caller
// reports.
inline constexpr auto PositiveRate = "positive_rate";
inline constexpr auto Selfie = "selfie_engagement";
inline constexpr auto Story = "story_engagement";
inline constexpr auto WeekendTour = "weekend_tour_engagement";

namespace Ad {
inline constexpr auto Name = "ad_engagement";
inline constexpr auto Source = "source";
// Spelled without an underscore, unlike CurrencyFlow::Ads::LootBox, which is "loot_box".
inline constexpr auto LootBox = "lootbox";
inline constexpr auto Booster = "booster";
inline constexpr auto Construction = "construction";
}  // namespace Ad

namespace DailyTrivia {
inline constexpr auto Name = "daily_trivia_engagement";
inline constexpr auto Uid = "uid";
inline constexpr auto Streak = "streak";
inline constexpr auto AnsweredCorrectly = "answered_correctly";
}  // namespace DailyTrivia

namespace NegativeRate {
inline constexpr auto Name = "negative_rate";
inline constexpr auto Rate = "rate";
// From here on these are values for the key "rate", not keys.
inline constexpr auto Confused = "confused";
inline constexpr auto NotHappy = "not_happy";
}  // namespace NegativeRate

namespace Sale {
inline constexpr auto Name = "sale_engagement";
inline constexpr auto ProductId = "product_id";
inline constexpr auto Discount = "discount";
}  // namespace Sale

namespace Social {
inline constexpr auto Name = "social_engagement";
inline constexpr auto Source = "source";
inline constexpr auto Action = "action";
// Source and Action above are keys; the texts from here on are values for them.
inline constexpr auto Gift = "gift";
inline constexpr auto Poi = "poi";
inline constexpr auto Replay = "replay";
inline constexpr auto Selfie = "selfie";
inline constexpr auto Ask = "ask";
inline constexpr auto Help = "help";
inline constexpr auto Share = "share";
inline constexpr auto Accept = "accept";
}  // namespace Social

namespace TipJar {
inline constexpr auto Name = "tip_jar_engagement";
inline constexpr auto Uid = "uid";
}  // namespace TipJar

namespace Wanderfeed {
inline constexpr auto Name = "wanderfeed_engagement";
// The key is plain "entity", though the constructor's argument is `entityUid`.
inline constexpr auto Entity = "entity";
}  // namespace Wanderfeed

}  // namespace QFN::Engagement
