/*
 * Names the string keys under which pooled wallet changes are grouped, so the code that tags a
 * transaction and the code that later collects its delta must use the same constant. Each is a
 * const char* that turns into a std::string or std::string_view where it is used; comparing two of
 * them directly with == would compare pointers, not text.
 */
#pragma once

/// The wallet display keeps changes that it has not shown yet under these, until a feature asks for its own.
namespace QFN::TransactionTag {

inline constexpr auto Empty = "";
inline constexpr auto Sharing = "Sharing";
inline constexpr auto LevelReward = "LevelReward";
inline constexpr auto LevelProgress = "LevelProgress";
inline constexpr auto IAP = "IAP";
inline constexpr auto Trading = "Trading";
inline constexpr auto GoalObjective = "GoalObjective";
inline constexpr auto DailyEvent = "DailyEvent";
inline constexpr auto GameEvent = "GameEvent";
inline constexpr auto CollectionGameEventReward = "CollectionGameEventReward";
inline constexpr auto WeeklyLeaderboard = "WeeklyLeaderboard";
inline constexpr auto Quest = "Quest";
// The text differs from the constant's name, so a search for the key in logs or data has to use
// "ClickReward".
inline constexpr auto SocialClickReward = "ClickReward";
inline constexpr auto SocialGift = "SocialGift";
inline constexpr auto OutOfMoves = "OutOfMoves";
inline constexpr auto Debug = "Debug";
inline constexpr auto Lives = "Lives";
inline constexpr auto NoMoreLives = "NoMoreLives";
inline constexpr auto GachaReSpin = "GachaReSpin";
inline constexpr auto GachaSpin = "GachaSpin";
// A key of its own: the pool looks tags up whole, so asking for GachaSpin does not bring these
// changes along.
inline constexpr auto GachaSpin_OutOfMoves = "GachaSpin_OutOfMoves";
inline constexpr auto BuyBooster = "BuyBooster";
inline constexpr auto Buildings = "Buildings";
inline constexpr auto Ad = "Ad";
inline constexpr auto Passport = "Passport";
inline constexpr auto BuddyCard = "BuddyCard";
inline constexpr auto IAM = "IAM";
inline constexpr auto Gift = "Gift";
inline constexpr auto DailyTrivia = "DailyTrivia";
inline constexpr auto POIGift = "POIGift";
inline constexpr auto Announcement = "Announcement";
inline constexpr auto Basket = "Basket";
inline constexpr auto Promotion = "Promotion";
inline constexpr auto TipJar = "TipJar";
inline constexpr auto Stolen = "Stolen";
inline constexpr auto VIP = "VIP";
// Likewise pooled apart from VIP, and has to be collected or removed separately.
inline constexpr auto VIP_Updated = "VIP_Updated";
inline constexpr auto EndlessTreasure = "EndlessTreasure";
inline constexpr auto WonderReward = "WonderReward";
inline constexpr auto AdminGift = "AdminGift";
inline constexpr auto Teams = "Teams";

}  // namespace QFN::TransactionTag
