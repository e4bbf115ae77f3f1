/*
 * Registers the members of a mock player and a mock location manager with a TypeBuilder under
 * their names, and gives bodies to those methods that the config check does not support. Each of
 * these bodies passes its own name to one helper, which throws std::logic_error, so a call ends in
 * an exception that names the member and not in an invented answer. Registration and body are
 * separate matters: a method is listed in Describe even though calling it throws. The bodies read
 * no argument and keep no state.
 */
#include "tools/configtest/Mocks.h"

#include <stdexcept>

namespace QFN::Testers::Mocks {
namespace {

// Throws on every call, with text such as "HasPurchased is not implemented for the config check".
// The noreturn mark is what lets the bool, int, double and string methods below end without a
// return statement; if this function could come back, they would run off their end, which is
// undefined behaviour.
[[noreturn]] void NotImplemented(std::string_view member) {
    throw std::logic_error(fmt::format("{} is not implemented for the config check", member));
}

}  // namespace

void MockPlayer::Describe(TypeBuilder<MockPlayer>& type) {
    QFN_MEMBERS(NextLifeTimestamp, MaxLives, IsFBConnectRewardReceived, InfiniteLivesEndTimestamp, CurrentLocationUid,
                LastDailyTriviaTimestamp, LifeLifterApplied, DaysSinceLastVisit, CurrentVersion, PreviousVersion,
                NumberOfCompletedDailyTours, LastSelectedTipJar, LastSelectedTipJarTimestamp);
    // Here the name is a string given next to the member pointer, so renaming the C++ member
    // leaves the registered name as it was until the string is changed too.
    type.Property("TotalSpendOnIAP", &MockPlayer::TotalSpendOnIAP)
        .Property("InstallDate", &MockPlayer::InstallDate)
        .Property("SaveTime", &MockPlayer::SaveTime)
        .Property("LossStreak", &MockPlayer::LossStreak)
        .Property("LongestWinStreak", &MockPlayer::LongestWinStreak)
        .Property("IsPayer", &MockPlayer::IsPayer)
        .Property("IsWhale", &MockPlayer::IsWhale)
        .Property("IsSuperWhale", &MockPlayer::IsSuperWhale);
    // This list holds supported methods and throwing ones side by side. The ten that throw, from
    // HasPurchased to UpdateLastInteractionTimestamp, have their bodies below.
    QFN_MEMBERS(IsVisited, HasCompletedTutorialStep, HasUnlockedPOI, IsNuxStepCompleted, IsDailyEventCompleted,
                HasPurchasedAnyOf, GetPromotionActivationTime, WasPromotionActivated, GetPromotionRewardingsNumber,
                GetNumberOfSessions, GetAdsWatched, IncreaseNuxStages, AddNuxStepCompleted, MarkAsVisited,
                CompleteTutorialStep, SetPromotionActivationTime, SetPromotionRewarded, ResetLossStreak, IncLossStreak,
                ResetWinStreak, IncCurrentWinStreak, AddWatchedAd, UpdateEconomy, HasPurchased, ValidateStarsBalance,
                RefreshTiersProgression, AddAbTestGroup, RemoveAbTestGroup, ContainsAbTest, GetActiveGroupFor,
                BelongsToAbTestGroup, GetLastInteractionTimestamp, UpdateLastInteractionTimestamp);
}

// The name is typed by hand in each of these bodies, so it has to be changed together with the
// method for the exception to point at the right one.
bool MockPlayer::HasPurchased(std::string_view) const { NotImplemented("HasPurchased"); }
void MockPlayer::ValidateStarsBalance() { NotImplemented("ValidateStarsBalance"); }
void MockPlayer::RefreshTiersProgression() { NotImplemented("RefreshTiersProgression"); }
void MockPlayer::AddAbTestGroup(std::string_view, std::string_view) { NotImplemented("AddAbTestGroup"); }
void MockPlayer::RemoveAbTestGroup(std::string_view) { NotImplemented("RemoveAbTestGroup"); }
bool MockPlayer::ContainsAbTest(std::string_view) const { NotImplemented("ContainsAbTest"); }
std::string MockPlayer::GetActiveGroupFor(std::string_view) const { NotImplemented("GetActiveGroupFor"); }
bool MockPlayer::BelongsToAbTestGroup(std::string_view, std::string_view) const {
    NotImplemented("BelongsToAbTestGroup");
}
// Throwing matters for a getter like this: a default of 0 would look like a real timestamp to the
// caller.
double MockPlayer::GetLastInteractionTimestamp(std::string_view) const {
    NotImplemented("GetLastInteractionTimestamp");
}
void MockPlayer::UpdateLastInteractionTimestamp(std::string_view, double) {
    NotImplemented("UpdateLastInteractionTimestamp");
}

void MockLocationManager::Describe(TypeBuilder<MockLocationManager>& type) {
    QFN_MEMBERS(LastStartedLevelUidThisSession, HasLevelsByPredicate, GetUnlockedLocationsCount, IsLocationUnlocked,
                IsLocationAvailableForPreview, AreAllLocationsPassed, GetElderPoints, GetLevelStage,
                GetTotalLevelsAtStage, GetCardState, HasTradeCard, GetTotalWins, GetTotalLoses, GetTotalLevelNumber,
                GetLocationOrder, GetTotalLevelsAtMinStage, GetLastUnlockedLocation, GetLastUnlockedLevel,
                GetTradingCardWithReward, GetLocationUidByOrder, GetHighestPassedLevelUid,
                GetNextLevelToPlayByProgression, UpdateListOfUnlockedLocations, CheckForUnlockedLocation,
                GetMaxPlayedLevelInt, GetLocationUidByLevelUid, GetFirstUnclaimedLocation,
                GetFirstUncompletedLocationUid, InitStateOfLocation);
    // These four are registered as properties and not through the list above.
    // IsDeferredAnimationInProgress is a method whose body below throws, the other seven throwing
    // methods of this class being in the list.
    type.Property("IsCoinsFlightActive", &MockLocationManager::IsCoinsFlightActive)
        .Property("IsInitialized", &MockLocationManager::IsInitialized)
        .Property("IsMoveToLevelInProgress", &MockLocationManager::IsMoveToLevelInProgress)
        .Property("IsDeferredAnimationInProgress", &MockLocationManager::IsDeferredAnimationInProgress);
}

// Even the methods that return nothing throw, so a caller cannot take an update that did not
// happen for one that did.
void MockLocationManager::UpdateListOfUnlockedLocations() { NotImplemented("UpdateListOfUnlockedLocations"); }
void MockLocationManager::CheckForUnlockedLocation() { NotImplemented("CheckForUnlockedLocation"); }
int MockLocationManager::GetMaxPlayedLevelInt(std::string_view) const { NotImplemented("GetMaxPlayedLevelInt"); }
std::string MockLocationManager::GetLocationUidByLevelUid(std::string_view) const {
    NotImplemented("GetLocationUidByLevelUid");
}
std::string MockLocationManager::GetFirstUnclaimedLocation() const { NotImplemented("GetFirstUnclaimedLocation"); }
std::string MockLocationManager::GetFirstUncompletedLocationUid() const {
    NotImplemented("GetFirstUncompletedLocationUid");
}
bool MockLocationManager::IsDeferredAnimationInProgress() const { NotImplemented("IsDeferredAnimationInProgress"); }
void MockLocationManager::InitStateOfLocation(std::string_view) { NotImplemented("InitStateOfLocation"); }

}  // namespace QFN::Testers::Mocks
