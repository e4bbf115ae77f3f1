/*
 * Binds the members of the personal records to numbers for the codec, one table per record. The
 * tables hold no logic: the records and their defaults are declared in the header, and a member
 * added there has no number until it is also listed here. Numbers are written out by hand, so the
 * order of a list carries no meaning of its own.
 */
#include "saved_game/PersonalRecords.h"

#include "codec/Table.h"

namespace PBGame {

QFN_FIELDS(GiftSentData, (1, TimeSent));
QFN_FIELDS(LifeAskData, (1, TimeSent));
// StrictMap is a mark on the single field, not a consequence of its type: the three maps here have
// it, StepsCompletedDict below does not.
QFN_FIELDS(SocialData, (1, GiftSentDict, StrictMap), (2, LivesAskDict, StrictMap), (3, AskedGiftAmount),
           (4, SentGiftAmount), (5, GiftAskDict, StrictMap), (6, LastSeenInboxEvent), (7, LastSeenRankWorld),
           (8, LastSeenRankCountry), (9, LastSeenRankFriends), (10, LastVisualizedRankWorld),
           (11, LastVisualizedRankCountry), (12, LastVisualizedRankFriends), (13, LastUsedSocialGifts),
           (14, LastSeenRankWeeklyWorld), (15, LastSeenRankWeeklyCountry), (16, LastSeenRankWeeklyFriends),
           (17, LastVisualizedRankWeeklyWorld), (18, LastVisualizedRankWeeklyCountry),
           (19, LastVisualizedRankWeeklyFriends), (20, LastSeenWeeklyEventDate), (21, LastSeenTeamsWorld),
           (22, LastSeenTeamsCountry), (23, LastVisualizedTeamsWorld), (24, LastVisualizedTeamsCountry));
QFN_FIELDS(PBStealState, (1, HatsCollected), (2, Activated), (3, LastStealNewsHashes), (4, LastWonAmount),
           (5, StealDialogueShown), (6, LastStealNewsHashesApplied));
// The numbering goes from 4 straight to 6, so a field's number cannot be worked out from its place
// in the list.
QFN_FIELDS(PBTutorialPersistentData, (1, DailyEventPopupVisited), (2, ShowSpecialDialogsForQuests),
           (3, IsQuestHudUnlockedByTutorial), (4, VisitedModals), (6, SpecialPromoPackStarted),
           (7, SpecialPromoPackCreationTime), (8, StepsCompletedDict));
QFN_FIELDS(PBStats, (1, SessionsNumber), (2, GlobalLossStreak), (3, AdsWatched), (4, CurrentWinStreak),
           (5, LongestWinStreak));
QFN_FIELDS(PBLevelOutcomeStreaks, (1, LoseWhenAimingToWin), (2, NotNearWin), (3, WinWhenAimingToLose),
           (4, NotNearLoss));

}  // namespace PBGame
