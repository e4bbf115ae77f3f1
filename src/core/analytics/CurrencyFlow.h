/*
 * Holds the fixed texts that say what a currency transaction belongs to, grouped in namespaces by
 * category. A caller passes them to CurrencyFlowEvent as category, family and item, in that order.
 * Some are patterns whose numbered slots must be filled first, and two functions derive a text,
 * one from a store item and one from a streak. The texts end up in recorded events, so a changed
 * one no longer matches what was recorded before.
 */
#pragma once

#include <string>

#include "config_tables/StoreTables.h"

// The texts of a transaction's analytics data. Each `Name` is a category; the rest are families and items.
namespace QFN::CurrencyFlow {

// `auto` makes each constant a `const char*`, so `==` between two of them compares addresses; turn
// one side into a std::string_view to compare the texts. The `Name` of an inner namespace hides
// this one there.
inline constexpr auto Name = "currency_flow";
inline constexpr auto Missing = "missing";
inline constexpr auto IAM = "IAM";

namespace Ads {
inline constexpr auto Name = "ads";
inline constexpr auto LootBox = "loot_box";
inline constexpr auto PreLevelBoosters = "prelevel_boosters";
}  // namespace Ads

namespace Social {
inline constexpr auto Name = "social";
inline constexpr auto CreateTeam = "create_team";
inline constexpr auto Help = "help";
inline constexpr auto ActivityReward = "activity_reward";
// The text drops the prefix that the constant carries: "regular" and "attachment" mean little
// unless "activity_reward" is reported with them.
inline constexpr auto ActivityRewardRegular = "regular";
inline constexpr auto ActivityRewardAttachment = "attachment";
inline constexpr auto IceBreaker = "ice_breaker";
inline constexpr auto SharedIAP = "shared_iap";
}  // namespace Social

namespace Social::Gifts {
inline constexpr auto Name = "gifts";
inline constexpr auto Ask = "ask";
inline constexpr auto Send = "send";
inline constexpr auto Accept = "accept";
inline constexpr auto DeepLink = "deeplink";
}  // namespace Social::Gifts

namespace GameEvents {
inline constexpr auto Name = "game_events";
inline constexpr auto WeeklyLeaderboard = "weekly_leaderboard";
inline constexpr auto WeekendTour = "weekend_tour";
inline constexpr auto QualificationWon = "qualification_won";
// A pattern with two slots: filled with "x" and 3 it reads "x_top_3". Unfilled, the braces would
// be reported as they stand.
inline constexpr auto CompetitivePlaceWin = "{0}_top_{1}";
inline constexpr auto Milestone = "milestone_{0}";
// A complete text without a slot, unlike Milestone, which gives "milestone_2" for 2.
inline constexpr auto MilestoneFinal = "milestone_final";
inline constexpr auto ConsolationPrize = "consolation_prize";
}  // namespace GameEvents

namespace Quest {
inline constexpr auto Name = "quest";
inline constexpr auto Completed = "compelted";
}  // namespace Quest

namespace VipBasket {
inline constexpr auto Name = "vip_basket";
// Takes one value: 3 gives "day_3".
inline constexpr auto Day = "day_{0}";
}  // namespace VipBasket

namespace IAP {
inline constexpr auto Name = "in_app_purchase";
inline constexpr auto Pack = "pack";
inline constexpr auto Basket = "basket";
inline constexpr auto Coins = "coins";
inline constexpr auto Gems = "gems";
inline constexpr auto EndlessTreasure = "endless_treasure";
// Differs from EndlessTreasure by the underscore alone. Mixing the two up compiles, but a
// comparison with the other spelling does not match.
inline constexpr auto EndlessTreasureConfigString = "endlesstreasure";

/// The family of the transaction that credits a purchase.
[[nodiscard]] std::string GetTypeFromIapConfig(const FBConfig::IAPStoreMarketItemConfig& storeItemConfig);
}  // namespace IAP

namespace IGP {
inline constexpr auto Name = "in_game_purchase";
inline constexpr auto VipShop = "vip_shop";
inline constexpr auto VipExchange = "vip_exchange";
inline constexpr auto HammerPack = "hammer_pack";
// Equals HammerPack followed by ExtraMoves, so a change to either of those has to be made here
// too.
inline constexpr auto HammerPackWithMoves = "hammer_pack_with_plus5_moves";
// A suffix, hence the leading underscore: Rocket followed by it reads "rocket_with_plus5_moves".
// Two `const char*` cannot be joined with `+`, so one side must be a std::string first.
inline constexpr auto ExtraMoves = "_with_plus5_moves";
inline constexpr auto Rocket = "rocket";
inline constexpr auto Bolt = "bolt";
inline constexpr auto Bomb = "bomb";
inline constexpr auto Lives = "lives";
// Extra moves bought alone. The spelling "plus_5" differs from the "plus5" of the suffix above.
inline constexpr auto Moves = "plus_5_moves";
}  // namespace IGP

namespace Buildings {
inline constexpr auto Name = "buildings";
inline constexpr auto InstantFinish = "instant_finish";
inline constexpr auto Reveal = "reveal";
// Takes one value, so 2 gives "wonder_2"; MultipleWonders has no slot.
inline constexpr auto WonderLevel = "wonder_{0}";
inline constexpr auto MultipleWonders = "multiple_wonders";
}  // namespace Buildings

namespace Level {
inline constexpr auto Name = "level";
}  // namespace Level

namespace Wheel {
inline constexpr auto Name = "wheel";
// Within this namespace `IAP` means this text and hides the namespace CurrencyFlow::IAP.
inline constexpr auto IAP = "iap";
inline constexpr auto OOM_Paid = "oom_paid";
inline constexpr auto OOM_Free = "oom_free";
}  // namespace Wheel

namespace Share {
inline constexpr auto Name = "share";
}  // namespace Share

namespace Share::Poi {
inline constexpr auto Name = "poi";
// DauInteractions::Poi has the same two texts for taps, as separate constants; changing one side
// leaves the other as it was.
inline constexpr auto PoiLike = "poi_like";
inline constexpr auto PoiShare = "poi_share";
}  // namespace Share::Poi

namespace Share::WinPreview {
inline constexpr auto Name = "win_preview";
inline constexpr auto Debug = "debug";
inline constexpr auto TopCarouser = "top_carousel";
inline constexpr auto LastMove = "last_move";
inline constexpr auto FinalLevel = "final_level";
inline constexpr auto LongCombo = "long_combo";
inline constexpr auto LossStreak = "loss_streak";
}  // namespace Share::WinPreview

namespace Share::BuddyGiftCard {
inline constexpr auto Name = "buddy_gift_card";
inline constexpr auto Send = "send_buddy_gift_card";
inline constexpr auto Receive = "receive_buddy_gift_card";
}  // namespace Share::BuddyGiftCard

namespace Promotions {
inline constexpr auto Name = "promotions";
inline constexpr auto WhatsNew = "whats_new";
inline constexpr auto Survey = "survey";
inline constexpr auto Input = "input";
}  // namespace Promotions

namespace AdminGift {
inline constexpr auto Name = "admin_gift";
}  // namespace AdminGift

namespace DailyTrivia {
inline constexpr auto Name = "daily_trivia";

// Writes the number and then an X: 3 gives "3X" and 0 gives "0X". The result is a new string, so a
// std::string_view of it is valid only while that string lives; passing the call straight to an
// event's constructor is fine.
[[nodiscard]] inline std::string GetFromStreak(int streak) { return std::to_string(streak) + "X"; }
}  // namespace DailyTrivia

namespace TipJar {
inline constexpr auto Name = "tip_jar";
}  // namespace TipJar

namespace Vadu {
inline constexpr auto Name = "vadu";
inline constexpr auto MoneyStolen = "money_stolen";
inline constexpr auto MoneyEarned = "money_earned";
inline constexpr auto Revenge = "revenge";
inline constexpr auto NotRevenge = "not_revenge";
}  // namespace Vadu

namespace EndlessTreasure {
// The same text as IAP::EndlessTreasure, but here it is a category and there it stands below
// "in_app_purchase".
inline constexpr auto Name = "endless_treasure";
}  // namespace EndlessTreasure

namespace Passport {
inline constexpr auto Name = "passport";
inline constexpr auto EventFullProgressReward = "event_full_progress_reward";
inline constexpr auto LocationCompleted = "location_completed";
}  // namespace Passport

}  // namespace QFN::CurrencyFlow
