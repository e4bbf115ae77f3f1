/*
 * Stands in for the player and the city manager while config conditions are evaluated. A condition
 * gets its answer either from a public field, which starts at zero, false or empty, or from an
 * inline method that ignores its arguments and returns a constant. The two classes share no state,
 * and the setter-like methods of the player do nothing, so calling one does not change what a
 * getter returns later. Results therefore depend on the condition alone, unless a script assigns
 * to one of the fields.
 */
#pragma once

#include <string>

#include "engine/runtime/TypeBuilder.h"

// What the config check binds in place of the player and the cities, so that every condition evaluates against a
// player with no progress, who has seen every pop-up and finished every lesson, and cities of which none is unlocked.
// Each answers what a condition may ask with a fixed value; a member that the check must never reach throws.
namespace QFN::Testers::Mocks {

// The constants are a compromise: seen and finished steps answer true, while purchases, sessions
// and unlocks answer false or zero. Changing one moves conditions onto another branch. In Lua, "a
// and b" stops when a is false, so with IsPayer() false the right side of "IsPayer() and X" is not
// evaluated.
class MockPlayer : public Object {
public:
    static void Describe(TypeBuilder<MockPlayer>& type);

    // Stored values that conditions read and set.
    int64_t NextLifeTimestamp = 0;
    // These fields are plain mutable members. A value that one condition writes stays for the next
    // one evaluated against the same object.
    int MaxLives = 0;
    bool IsFBConnectRewardReceived = false;
    int64_t InfiniteLivesEndTimestamp = 0;
    std::string CurrentLocationUid;
    double LastDailyTriviaTimestamp = 0;
    bool LifeLifterApplied = false;
    int DaysSinceLastVisit = 0;
    std::string CurrentVersion;
    std::string PreviousVersion;
    int NumberOfCompletedDailyTours = 0;
    std::string LastSelectedTipJar;
    double LastSelectedTipJarTimestamp = 0;

    // Values that only the saved game could give: always the default.
    [[nodiscard]] double TotalSpendOnIAP() const { return 0; }
    [[nodiscard]] double InstallDate() const { return 0; }
    [[nodiscard]] double SaveTime() const { return 0; }
    [[nodiscard]] int LossStreak() const { return 0; }
    [[nodiscard]] int LongestWinStreak() const { return 0; }

    // These two answer true for whatever name they are given, so a misspelt pop-up or lesson name
    // is not noticed here.
    [[nodiscard]] bool IsVisited(std::string_view) const { return true; }
    [[nodiscard]] bool HasCompletedTutorialStep(std::string_view) const { return true; }

    [[nodiscard]] bool IsPayer() const { return false; }
    [[nodiscard]] bool IsWhale() const { return false; }
    [[nodiscard]] bool IsSuperWhale() const { return false; }
    [[nodiscard]] bool HasUnlockedPOI(std::string_view) const { return false; }
    // This answers false although HasCompletedTutorialStep answers true: the two kinds of step are
    // independent answers, and a condition may combine them.
    [[nodiscard]] bool IsNuxStepCompleted(std::string_view) const { return false; }
    [[nodiscard]] bool IsDailyEventCompleted(std::string_view) const { return false; }
    [[nodiscard]] bool HasPurchasedAnyOf(std::string_view) const { return false; }
    // Zero goes together with WasPromotionActivated being false and no rewardings: the promotion
    // reads as one that has not started.
    [[nodiscard]] double GetPromotionActivationTime(std::string_view) const { return 0; }
    [[nodiscard]] bool WasPromotionActivated(std::string_view) const { return false; }
    [[nodiscard]] int GetPromotionRewardingsNumber(std::string_view) const { return 0; }
    [[nodiscard]] int GetNumberOfSessions() const { return 0; }
    [[nodiscard]] int GetAdsWatched() const { return 0; }

    // The changes are accepted and dropped. After IncLossStreak, for example, LossStreak still
    // returns 0. They need bodies so that a condition or action that calls them can finish.
    void IncreaseNuxStages() {}
    void AddNuxStepCompleted(std::string_view) {}
    void MarkAsVisited(std::string_view) {}
    void CompleteTutorialStep(std::string_view) {}
    void SetPromotionActivationTime(std::string_view, double) {}
    void SetPromotionRewarded(std::string_view) {}
    void ResetLossStreak() {}
    void IncLossStreak() {}
    void ResetWinStreak() {}
    void IncCurrentWinStreak() {}
    void AddWatchedAd() {}
    void UpdateEconomy() {}

    // Nothing that a config may ask needs these.
    [[nodiscard]] bool HasPurchased(std::string_view) const;
    void ValidateStarsBalance();
    void RefreshTiersProgression();
    void AddAbTestGroup(std::string_view, std::string_view);
    void RemoveAbTestGroup(std::string_view);
    [[nodiscard]] bool ContainsAbTest(std::string_view) const;
    [[nodiscard]] std::string GetActiveGroupFor(std::string_view) const;
    [[nodiscard]] bool BelongsToAbTestGroup(std::string_view, std::string_view) const;
    [[nodiscard]] double GetLastInteractionTimestamp(std::string_view) const;
    void UpdateLastInteractionTimestamp(std::string_view, double);
};

// The counts and flags agree with one another: no city is unlocked, the unlocked count is 0 and no
// level has been won. Keep them consistent when changing one, since a condition may test several
// together.
class MockLocationManager : public Object {
public:
    static void Describe(TypeBuilder<MockLocationManager>& type);

    std::string LastStartedLevelUidThisSession;
    [[nodiscard]] bool IsCoinsFlightActive() const { return false; }
    [[nodiscard]] bool IsInitialized() const { return false; }
    [[nodiscard]] bool IsMoveToLevelInProgress() const { return false; }

    // The one question here answered with true: whatever predicate is asked for, some level
    // matches it.
    [[nodiscard]] bool HasLevelsByPredicate(std::string_view, std::string_view) const { return true; }

    [[nodiscard]] int GetUnlockedLocationsCount() const { return 0; }
    [[nodiscard]] bool IsLocationUnlocked(std::string_view) const { return false; }
    [[nodiscard]] bool IsLocationAvailableForPreview(std::string_view) const { return false; }
    [[nodiscard]] bool AreAllLocationsPassed() const { return false; }
    [[nodiscard]] int GetElderPoints() const { return 0; }
    // Stage, card state and totals are all 0 for whatever uid is passed, so an unknown uid gets
    // the same answer as a real one.
    [[nodiscard]] int GetLevelStage(std::string_view) const { return 0; }
    [[nodiscard]] int GetTotalLevelsAtStage(std::string_view, int) const { return 0; }
    [[nodiscard]] int GetCardState(std::string_view, std::string_view) const { return 0; }
    [[nodiscard]] bool HasTradeCard(std::string_view, std::string_view) const { return false; }
    [[nodiscard]] int GetTotalWins(std::string_view) const { return 0; }
    [[nodiscard]] int GetTotalLoses(std::string_view) const { return 0; }
    [[nodiscard]] int GetTotalLevelNumber(std::string_view) const { return 0; }
    [[nodiscard]] int GetLocationOrder(std::string_view) const { return 0; }
    [[nodiscard]] int GetTotalLevelsAtMinStage(std::string_view, int) const { return 0; }

    [[nodiscard]] std::string GetLastUnlockedLocation() const { return ""; }
    [[nodiscard]] std::string GetLastUnlockedLevel(std::string_view) const { return ""; }
    [[nodiscard]] std::string GetTradingCardWithReward(std::string_view, std::string_view) const { return ""; }
    [[nodiscard]] std::string GetLocationUidByOrder(int) const { return ""; }
    [[nodiscard]] std::string GetHighestPassedLevelUid(std::string_view) const { return ""; }
    [[nodiscard]] std::string GetNextLevelToPlayByProgression(std::string_view, bool) const { return ""; }

    // Nothing that a config may ask needs these.
    void UpdateListOfUnlockedLocations();
    void CheckForUnlockedLocation();
    [[nodiscard]] int GetMaxPlayedLevelInt(std::string_view) const;
    [[nodiscard]] std::string GetLocationUidByLevelUid(std::string_view) const;
    [[nodiscard]] std::string GetFirstUnclaimedLocation() const;
    [[nodiscard]] std::string GetFirstUncompletedLocationUid() const;
    [[nodiscard]] bool IsDeferredAnimationInProgress() const;
    void InitStateOfLocation(std::string_view);
};

}  // namespace QFN::Testers::Mocks
