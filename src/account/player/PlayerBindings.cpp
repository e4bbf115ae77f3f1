/*
 * Fills a TypeBuilder with the members of Player, each under a text name, so that they can be
 * reached by that name. It only registers: no player is read or changed until a registered member
 * is used. The names are plain strings apart from the C++ identifiers, so renaming a member here
 * also changes what lookups by name must ask for.
 */
#include "account/player/Player.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void Player::Describe(TypeBuilder<Player>& type) {
    QFN_MEMBERS(HasUnlockedPOI, IncreaseNuxStages, AddNuxStepCompleted, IsNuxStepCompleted, IsDailyEventCompleted,
                IsVisited, CompleteTutorialStep, HasCompletedTutorialStep, HasPurchased, HasPurchasedAnyOf,
                GetNumberOfSessions, ResetLossStreak, IncLossStreak, ResetWinStreak, IncCurrentWinStreak, AddWatchedAd,
                GetAdsWatched, ValidateStarsBalance, RefreshTiersProgression, UpdateEconomy, AddAbTestGroup,
                RemoveAbTestGroup, ContainsAbTest, GetActiveGroupFor, BelongsToAbTestGroup, GetLastInteractionTimestamp,
                UpdateLastInteractionTimestamp, DaysSinceLastVisit);
    // The cast picks the signature that takes a string_view, because the address of an overloaded
    // method has no single type that a template could deduce.
    type.Method("MarkAsVisited", static_cast<void (Player::*)(std::string_view)>(&Player::MarkAsVisited));
    // Most properties are given as member pointers. The last two go through lambdas that build a
    // std::string, so a reader gets a copy of the text, and changing that copy leaves the player's
    // own uid as it was.
    type.Property("NextLifeTimestamp", &Player::NextLifeTimestamp)
        .Property("TotalSpendOnIAP", &Player::TotalSpendOnIAP)
        .Property("InstallDate", &Player::InstallDate)
        .Property("MaxLives", &Player::MaxLives)
        .Property("IsPayer", &Player::IsPayer)
        .Property("IsWhale", &Player::IsWhale)
        .Property("IsSuperWhale", &Player::IsSuperWhale)
        .Property("SaveTime", &Player::SaveTime)
        .Property("IsFBConnectRewardReceived", &Player::IsFBConnectRewardReceived)
        .Property("InfiniteLivesEndTimestamp", &Player::InfiniteLivesEndTimestamp)
        .Property("LossStreak", &Player::LossStreak)
        .Property("LongestWinStreak", &Player::LongestWinStreak)
        .Property("LifeLifterApplied", &Player::LifeLifterApplied)
        .Property("CurrentVersion", &Player::CurrentVersion)
        .Property("PreviousVersion", &Player::PreviousVersion)
        .Property("NumberOfCompletedDailyTours", &Player::NumberOfCompletedDailyTours)
        .Property("LastSelectedTipJarTimestamp", &Player::LastSelectedTipJarTimestamp)
        .Property("CurrentLocationUid", [](Player& player) { return std::string(player.CurrentLocationUid()); })
        .Property("LastSelectedTipJar", [](Player& player) { return std::string(player.LastSelectedTipJar()); });
}

}  // namespace QFN
