/*
 * Gives every member of the saved game's root its field number, which makes this table the top
 * level of what GameSerializer encodes and decodes. The records nested in it bring their own
 * tables. A member that is declared in PBPlayer but not listed here has no number to be written
 * under, so its value would not survive a save and load.
 */
#include "saved_game/PBPlayer.h"

#include "codec/Table.h"

namespace PBGame {

// The numbers run from 1 to 95 without 46 and 53. Fields 88 and 89 must stay although 90 and 91
// took over their role: older files still hold gifts there, and dropping the two would lose those
// gifts before the player can move them. Files from before a field was added simply lack it, and
// the member then keeps its default, such as an empty Ledger or 0 in InfiniteLifeGrantedSeconds;
// code that reads them has to tell that apart from real data.
QFN_FIELDS(PBPlayer, (1, Wallet), (2, IAPHistory), (3, TotalIAPUSD), (4, MaxIAPUSD), (5, MaxIAPBought), (6, SaveTime),
           (7, SaveNumber), (8, NextLifeTimestamp), (9, Locations, StrictMap), (10, Passports, StrictMap),
           (11, LevelStageUnlocked, StrictMap), (12, Level), (13, ExtraXP), (14, WorldCity), (15, Inventory),
           (16, MaxLives), (17, Gacha), (18, ObjectivesInProgress, StrictMap), (19, GiftSentDict, StrictMap),
           (20, NumAdsWatched), (21, AdCooldownEndTime), (22, QuestProgress, StrictMap), (23, ExpiredQuests),
           (24, OrphanObjectivesInProgress), (25, CompletedQuests), (26, POIEntityStates, StrictMap),
           (27, NotificationsDictionary, StrictMap), (28, AdData, StrictMap), (29, DailyEventsHistory),
           (30, NuxCompleted), (31, CurrentNuxStep), (32, Placeables, StrictMap), (33, LastLevelPlayedData),
           (34, SocialData), (35, IsFBConnectRewardReceived), (36, VisitedModals), (37, TutorialPersistentData),
           (38, InfiniteLifeEndTimestamp), (39, CurrentLocationUid), (40, PromotionData), (41, FurryPalsData),
           (42, Stats), (43, GameEventStates), (44, PassportGameEventRecords), (45, MoonAccessState),
           (47, LastAnsweredTriviaTime), (48, DailyTriviaStreak), (49, GameEventPersistentState),
           (50, UsedDailyTriviaUids), (51, LifeLifterApplied), (52, POIRewardsData),
           (54, AnnouncementLastShowTimestamp), (55, LastVisitTimeStamp), (56, CurrentVersion), (57, PreviousVersion),
           (58, NumberOfCompletedDailyTours), (59, InstallDate), (60, BasketData), (61, PBTipJarData), (62, StealState),
           (63, ClaimedLocations), (64, TiersProgression), (65, UpdatedEconomy), (66, NotValidatedVIPWonders),
           (67, VirtualTiersProgressionOffset), (68, ActiveAbTestGroups), (69, EndlessTreasureProgress),
           (70, DailyTriviaStartDate), (71, DailyTriviaSeed), (72, IsLocalDailyTrivia), (73, DailyLoginData),
           (74, RaceEventStates), (75, HelpCount), (76, LastAskHelpTimestamp), (77, GetStreamAuthToken),
           (78, LevelOutcomeStreaks), (79, OnAimToLoseSkillModifier), (80, OnAimToWinSkillModifier),
           (81, LastClaimedIceBreaker), (82, ForcedActivePromotions), (83, LastRewardedMessageTimestamps),
           (84, BattlePassProgress), (85, ShownSurveys), (86, AnsweredSurveys), (87, LastInteractionTimestamps),
           (88, PendingAdminGifts), (89, OpenedBuddyGifts), (90, OwedAdminGifts), (91, OwedBuddyGifts),
           (92, SettledGifts), (93, OwedOrders), (94, Ledger), (95, InfiniteLifeGrantedSeconds));

}  // namespace PBGame
