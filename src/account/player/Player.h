#pragma once

#include "account/player/GameEventStateProxy.h"
#include "account/player/Inventory.h"
#include "account/player/ObjectivesProgress.h"
#include "account/player/PlayerCompanions.h"
#include "engine/runtime/Signal.h"

namespace QFN {

template <class T>
class TypeBuilder;

struct PlayerAdData {
    int CooldownEndTime = 0;
    int NumWatched = 0;
};

/// The saved game as features use it: every part of the record is present, and a reference that an accessor gives is
/// written through (`player.MaxLives() = 6`). Owned by the account manager, which puts another in its place when the
/// server's progress is taken, so ask the player manager each time or listen to `ProfileUpdated`.
class Player final : public Object {
public:
    explicit Player(PBGame::PBPlayer record = {});
    Player(const Player&) = delete;

    /// What conditions know as "player".
    static void Describe(TypeBuilder<Player>& type);

    [[nodiscard]] PBGame::PBPlayer& PlayerDO() { return _playerDO; }
    [[nodiscard]] const PBGame::PBPlayer& PlayerDO() const { return _playerDO; }
    /// For the debug save slots.
    void ReplaceRecord(PBGame::PBPlayer record);

    [[nodiscard]] QFN::PassportInfo& PassportInfo() { return _passportInfo; }
    [[nodiscard]] ISocialInfo& SocialInfo() { return _socialInfo; }
    [[nodiscard]] QFN::RaceEventStateProxy& RaceEventStateProxy() { return _raceEventStateProxy; }
    [[nodiscard]] IInventory& Inventory() { return _inventory; }
    [[nodiscard]] QFN::ObjectivesProgress& ObjectivesProgress() { return _objectivesProgress; }
    [[nodiscard]] QFN::GameEventStateProxy& GameEventStateProxy() { return _gameEventStateProxy; }
    [[nodiscard]] QFN::POIRewardsInfo& POIRewardsInfo() { return _poiRewardsInfo; }
    [[nodiscard]] QFN::StealStateProxy& StealStateProxy() { return _stealStateProxy; }

    [[nodiscard]] auto& Wallet() { return *_playerDO.Wallet; }
    [[nodiscard]] auto& Gacha() { return *_playerDO.Gacha; }
    [[nodiscard]] auto& PromotionData() { return *_playerDO.PromotionData; }
    [[nodiscard]] auto& DailyLoginData() { return *_playerDO.DailyLoginData; }
    [[nodiscard]] auto& TutorialPersistentData() { return *_playerDO.TutorialPersistentData; }
    [[nodiscard]] PBGame::PBBasketData& BasketData();
    [[nodiscard]] auto& QuestProgress() { return _playerDO.QuestProgress; }
    [[nodiscard]] auto& ExpiredQuests() { return _playerDO.ExpiredQuests; }
    [[nodiscard]] auto& CompletedQuests() { return _playerDO.CompletedQuests; }
    [[nodiscard]] auto& Placeables() { return _playerDO.Placeables; }
    [[nodiscard]] auto& ClaimedLocations() { return _playerDO.ClaimedLocations; }
    [[nodiscard]] auto& NotValidatedVIPWonders() { return _playerDO.NotValidatedVIPWonders; }
    [[nodiscard]] auto& UsedDailyTriviaUids() { return _playerDO.UsedDailyTriviaUids; }
    [[nodiscard]] auto& EndlessTreasureProgress() { return _playerDO.EndlessTreasureProgress; }

    [[nodiscard]] int& MaxLives() { return _playerDO.MaxLives; }
    [[nodiscard]] int64_t& NextLifeTimestamp() { return _playerDO.NextLifeTimestamp; }
    [[nodiscard]] int64_t& InfiniteLivesEndTimestamp() { return _playerDO.InfiniteLifeEndTimestamp; }
    [[nodiscard]] int64_t& InfiniteLivesGrantedSeconds() { return _playerDO.InfiniteLifeGrantedSeconds; }
    [[nodiscard]] bool& LifeLifterApplied() { return _playerDO.LifeLifterApplied; }
    [[nodiscard]] bool& IsFBConnectRewardReceived() { return _playerDO.IsFBConnectRewardReceived; }
    [[nodiscard]] int& NumberOfCompletedDailyTours() { return _playerDO.NumberOfCompletedDailyTours; }
    [[nodiscard]] PBString& CurrentLocationUid() { return _playerDO.CurrentLocationUid; }
    [[nodiscard]] PBString& LastSelectedTipJar() { return _playerDO.PBTipJarData->LastSelectedTipJar; }
    [[nodiscard]] double& LastSelectedTipJarTimestamp() { return _playerDO.PBTipJarData->LastSelectedTipJarTimestamp; }

    [[nodiscard]] double InstallDate() const { return _playerDO.InstallDate; }
    [[nodiscard]] double SaveTime() const { return _playerDO.SaveTime; }
    [[nodiscard]] std::string CurrentVersion() const { return _playerDO.CurrentVersion; }
    [[nodiscard]] std::string PreviousVersion() const { return _playerDO.PreviousVersion; }
    [[nodiscard]] bool HasUnlockedPOI(std::string_view entityUid) const;
    [[nodiscard]] bool IsDailyEventCompleted(std::string_view eventUid) const;

    /// In US dollars.
    [[nodiscard]] double TotalSpendOnIAP() const { return _playerDO.TotalIAPUSD; }
    [[nodiscard]] bool IsPayer() const { return TotalSpendOnIAP() > 0; }
    [[nodiscard]] bool IsWhale() const { return TotalSpendOnIAP() >= 100; }
    [[nodiscard]] bool IsSuperWhale() const { return TotalSpendOnIAP() >= 500; }
    void AddIAPRecord(std::string_view uid, double priceUSD, double timestamp, std::string_view orderId = {});
    /// Whether the store's order of this id is in the purchase history, and so was credited.
    [[nodiscard]] bool HasCreditedOrder(std::string_view orderId) const;
    [[nodiscard]] bool HasPurchased(std::string_view iapConfigUid) const;
    /// Whether the uid of any purchase contains the text.
    [[nodiscard]] bool HasPurchasedAnyOf(std::string_view productFamilyUid) const;
    /// Scales the coins and gems of a record from before the economy was changed, once.
    void UpdateEconomy();

    [[nodiscard]] std::optional<PlayerAdData> TryGetAdCooldownState(std::string_view key) const;
    void SetAdCooldownState(std::string_view key, PlayerAdData state);
    void AddWatchedAd() { ++_playerDO.Stats->AdsWatched; }
    [[nodiscard]] int GetAdsWatched() const { return _playerDO.Stats->AdsWatched; }

    /// Counts one more of the new player's stages; the configs' expressions may call it.
    void IncreaseNuxStages() { ++_playerDO.NuxCompleted; }
    void AddNuxStepCompleted(std::string_view name) { _playerDO.CurrentNuxStep.emplace_back(name); }
    [[nodiscard]] bool IsNuxStepCompleted(std::string_view name) const;
    void CompleteTutorialStep(std::string_view step) { TutorialPersistentData().StepsCompletedDict[step] = 1; }
    [[nodiscard]] bool HasCompletedTutorialStep(std::string_view step) const;
    [[nodiscard]] bool IsVisited(std::string_view name) const;
    void MarkAsVisited(std::string_view name);
    /// For a `ModalsType`.
    void MarkAsVisited(NamedEnum auto modalsType) { MarkAsVisited(ToString(modalsType)); }

    [[nodiscard]] int GetNumberOfSessions() const { return _playerDO.Stats->SessionsNumber; }
    [[nodiscard]] int LossStreak() const { return _playerDO.Stats->GlobalLossStreak; }
    void IncLossStreak() { ++_playerDO.Stats->GlobalLossStreak; }
    void ResetLossStreak() { _playerDO.Stats->GlobalLossStreak = 0; }
    [[nodiscard]] int LongestWinStreak() const { return _playerDO.Stats->LongestWinStreak; }
    void IncCurrentWinStreak();
    void ResetWinStreak() { _playerDO.Stats->CurrentWinStreak = 0; }

    /// The stars earned.
    [[nodiscard]] PBGame::PBTiersProgression& TiersProgression() { return *_playerDO.TiersProgression; }
    /// The stars that are left to spend.
    [[nodiscard]] PBGame::PBTiersProgression GetTiersCurrenciesBalance() const;
    /// Forgives the stars that were spent beyond those earned.
    void ValidateStarsBalance();
    /// Counts the stars earned afresh from the levels' stages.
    void RefreshTiersProgression();

    void AddAbTestGroup(std::string_view test, std::string_view group) { _playerDO.ActiveAbTestGroups[test] = group; }
    void RemoveAbTestGroup(std::string_view test) { _playerDO.ActiveAbTestGroups.erase(test); }
    void RemoveMissingAbTestGroups(const std::function<bool(const std::string&)>& isPresent);
    [[nodiscard]] bool ContainsAbTest(std::string_view test) const { return GetActiveAbTestGroups().contains(test); }
    [[nodiscard]] std::optional<std::string> GetActiveGroupFor(std::string_view test) const;
    [[nodiscard]] bool BelongsToAbTestGroup(std::string_view test, std::string_view group) const;
    [[nodiscard]] const OrderedMap<std::string, std::string>& GetActiveAbTestGroups() const {
        return _playerDO.ActiveAbTestGroups;
    }

    /// -1 if there was none.
    [[nodiscard]] double GetLastInteractionTimestamp(std::string_view system) const;
    void UpdateLastInteractionTimestamp(std::string_view system, double timestamp);

    /// Raised when a name is first marked as visited.
    Signal<const std::string&> ModalVisited;

    /// These two are not saved. The wonder manager works out the first, and the login the second.
    PBGame::PBTiersProgression SpentTiersCurrencies;
    int DaysSinceLastVisit = 0;

private:
    PBGame::PBPlayer _playerDO;
    QFN::Inventory _inventory{*_playerDO.Inventory};
    QFN::PassportInfo _passportInfo{_playerDO.PassportGameEventRecords};
    QFN::SocialInfo _socialInfo{*_playerDO.SocialData};
    QFN::RaceEventStateProxy _raceEventStateProxy{_playerDO.RaceEventStates};
    QFN::GameEventStateProxy _gameEventStateProxy{_playerDO.GameEventStates, *_playerDO.GameEventPersistentState};
    QFN::ObjectivesProgress _objectivesProgress{_playerDO.ObjectivesInProgress};
    QFN::POIRewardsInfo _poiRewardsInfo{_playerDO.POIRewardsData};
    QFN::StealStateProxy _stealStateProxy{_playerDO};
};

using IPlayer = Player;

}  // namespace QFN
