// The root of the saved game.
//
// What a feature holds on to (a city, a level, an event, an objective) is a shared_ptr, which stays valid while its
// collection changes. A plain copy therefore shares those records: GameSerializer::Snapshot makes a copy that does not.
#pragma once

#include "saved_game/EventRecords.h"
#include "saved_game/PersonalRecords.h"
#include "saved_game/WorldRecords.h"

namespace PBGame {

/// Once a `Player` wraps it, most optional parts are present and no map holds a null.
struct PBPlayer {
    std::optional<PBWallet> Wallet;
    std::vector<PBIAPRecord> IAPHistory;
    double TotalIAPUSD = 0;
    double MaxIAPUSD = 0;
    PBString MaxIAPBought;
    double SaveTime = 0;
    int SaveNumber = 0;
    std::int64_t NextLifeTimestamp = 0;
    OrderedMap<std::string, std::shared_ptr<PBLocation>> Locations;
    OrderedMap<std::string, PBPassport> Passports;
    OrderedMap<std::string, int> LevelStageUnlocked;
    float Level = 0;
    std::int64_t ExtraXP = 0;
    std::optional<PBWorldCity> WorldCity;
    std::optional<PBInventory> Inventory;
    int MaxLives = 0;
    std::optional<PBGacha> Gacha;
    OrderedMap<std::string, std::shared_ptr<PBObjectiveProgress>> ObjectivesInProgress;
    OrderedMap<std::string, GiftSentData> GiftSentDict;
    int NumAdsWatched = 0;
    int AdCooldownEndTime = 0;
    OrderedMap<std::string, PBQuestProgress> QuestProgress;
    std::vector<std::string> ExpiredQuests;
    std::vector<std::shared_ptr<PBObjectiveProgress>> OrphanObjectivesInProgress;
    std::vector<std::string> CompletedQuests;
    OrderedMap<std::string, std::shared_ptr<POIEntityState>> POIEntityStates;
    OrderedMap<std::string, int> NotificationsDictionary;
    OrderedMap<std::string, PBPlayerAdData> AdData;
    std::vector<std::shared_ptr<PBDailyEventRecord>> DailyEventsHistory;
    int NuxCompleted = 0;
    std::vector<std::string> CurrentNuxStep;
    OrderedMap<std::string, std::shared_ptr<PBMapPlaceable>> Placeables;
    PBString LastLevelPlayedData;  ///< See PlayerProfileLocal.
    std::optional<struct SocialData> SocialData;
    bool IsFBConnectRewardReceived = false;
    std::vector<std::string> VisitedModals;
    std::optional<PBTutorialPersistentData> TutorialPersistentData;
    std::int64_t InfiniteLifeEndTimestamp = 0;
    PBString CurrentLocationUid;
    std::optional<PBPromotionData> PromotionData;
    std::optional<PBFurryPalsPersistentData> FurryPalsData;
    std::optional<PBStats> Stats;
    OrderedMap<std::string, std::shared_ptr<PBGameEventState>> GameEventStates;
    std::vector<PBPassportGameEventRecord> PassportGameEventRecords;
    std::optional<PBMoonAccessState> MoonAccessState;
    double LastAnsweredTriviaTime = 0;
    int DailyTriviaStreak = 0;
    std::optional<struct GameEventPersistentState> GameEventPersistentState;
    OrderedMap<std::string, int> UsedDailyTriviaUids;
    bool LifeLifterApplied = false;
    std::optional<PBPOIRewardsData> POIRewardsData;
    OrderedMap<std::string, PBAnnouncementShow> AnnouncementLastShowTimestamp;
    double LastVisitTimeStamp = 0;
    PBString CurrentVersion;
    PBString PreviousVersion;
    int NumberOfCompletedDailyTours = 0;
    double InstallDate = 0;
    std::optional<PBBasketData> BasketData;
    std::optional<struct PBTipJarData> PBTipJarData;
    std::optional<PBStealState> StealState;
    std::vector<std::string> ClaimedLocations;
    std::optional<PBTiersProgression> TiersProgression;
    bool UpdatedEconomy = false;
    std::vector<std::string> NotValidatedVIPWonders;
    std::optional<PBTiersProgression> VirtualTiersProgressionOffset;
    OrderedMap<std::string, std::string> ActiveAbTestGroups;
    OrderedMap<std::string, std::string> EndlessTreasureProgress;
    double DailyTriviaStartDate = 0;
    int DailyTriviaSeed = 0;
    bool IsLocalDailyTrivia = false;
    std::optional<PBDailyLoginData> DailyLoginData;
    OrderedMap<std::string, std::shared_ptr<PBRaceEventState>> RaceEventStates;
    int HelpCount = 0;
    double LastAskHelpTimestamp = 0;
    PBString GetStreamAuthToken;
    std::optional<PBLevelOutcomeStreaks> LevelOutcomeStreaks;
    float OnAimToLoseSkillModifier = 0;
    float OnAimToWinSkillModifier = 0;
    PBString LastClaimedIceBreaker;
    OrderedMap<std::string, PBPromotionActivationData> ForcedActivePromotions;
    std::vector<double> LastRewardedMessageTimestamps;
    OrderedMap<std::string, struct BattlePassProgress> BattlePassProgress;
    std::vector<std::string> ShownSurveys;
    std::vector<std::string> AnsweredSurveys;
    OrderedMap<std::string, double> LastInteractionTimestamps;
    /// Read from older files only, where they held what `OwedAdminGifts` and `OwedBuddyGifts` hold, without ids: the
    /// player moves them there.
    OrderedMap<std::string, int> PendingAdminGifts;
    OrderedMap<std::string, int> OpenedBuddyGifts;
    /// The server's gifts, from the fetch that took them off the server until the map credits them.
    std::vector<PBOwedGift> OwedAdminGifts;
    /// What the friends' gift cards that the player opened owe, until their reward pop-up credits it.
    std::vector<PBOwedGift> OwedBuddyGifts;
    /// The latest gifts that were credited, with what each gave, or turned down, with nothing.
    std::vector<PBOwedGift> SettledGifts;
    /// Orders credited by the saved game of another device of the account and not by this one yet.
    std::vector<PBIAPRecord> OwedOrders;
    /// The server's grants that this game holds, credited or owed; absent from files of before the ledger.
    std::optional<PBLedger> Ledger;
    /// The infinite lives' time left when they were last granted: what a clock does since never leaves more. 0 in
    /// files of before, which a day caps.
    std::int64_t InfiniteLifeGrantedSeconds = 0;
};
QFN_RECORD(PBPlayer);

}  // namespace PBGame
