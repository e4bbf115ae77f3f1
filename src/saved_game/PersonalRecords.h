// The player's ranks, steals, onboarding and statistics.
#pragma once

#include "codec/Record.h"

namespace PBGame {

using QFN::OrderedMap;
using QFN::PBString;

// Has the same shape as LifeAskData but is a separate type: GiftSentDict holds these, while
// LivesAskDict and GiftAskDict both hold LifeAskData.
struct GiftSentData {
    double TimeSent = 0;
};
QFN_RECORD(GiftSentData);

struct LifeAskData {
    double TimeSent = 0;
};
QFN_RECORD(LifeAskData);

/// For each leaderboard, the rank last fetched (seen) and the rank last shown (visualized).
struct SocialData {
    OrderedMap<std::string, GiftSentData> GiftSentDict;
    OrderedMap<std::string, LifeAskData> LivesAskDict;
    int AskedGiftAmount = 0;
    int SentGiftAmount = 0;
    // Requests for gifts reuse the record of requests for lives, so a field added to LifeAskData
    // appears in both maps.
    OrderedMap<std::string, LifeAskData> GiftAskDict;
    std::int64_t LastSeenInboxEvent = 0;
    int LastSeenRankWorld = 0;
    int LastSeenRankCountry = 0;
    int LastSeenRankFriends = 0;
    int LastVisualizedRankWorld = 0;
    int LastVisualizedRankCountry = 0;
    int LastVisualizedRankFriends = 0;
    int LastUsedSocialGifts = 0;
    int LastSeenRankWeeklyWorld = 0;
    int LastSeenRankWeeklyCountry = 0;
    int LastSeenRankWeeklyFriends = 0;
    int LastVisualizedRankWeeklyWorld = 0;
    int LastVisualizedRankWeeklyCountry = 0;
    int LastVisualizedRankWeeklyFriends = 0;
    // Kept as text, unlike the ranks around it, which are plain numbers starting at 0.
    PBString LastSeenWeeklyEventDate;
    int LastSeenTeamsWorld = 0;
    int LastSeenTeamsCountry = 0;
    int LastVisualizedTeamsWorld = 0;
    int LastVisualizedTeamsCountry = 0;
};
QFN_RECORD(SocialData);

struct PBStealState {
    int HatsCollected = 0;
    bool Activated = false;
    std::vector<int> LastStealNewsHashes;
    int LastWonAmount = 0;
    bool StealDialogueShown = false;
    std::vector<int> LastStealNewsHashesApplied;
};
QFN_RECORD(PBStealState);

// Merging two saved games combines StepsCompletedDict alone from this record; the flags, lists and
// time stay those of the game that is merged into.
struct PBTutorialPersistentData {
    bool DailyEventPopupVisited = false;
    std::vector<std::string> ShowSpecialDialogsForQuests;
    bool IsQuestHudUnlockedByTutorial = false;
    std::vector<std::string> VisitedModals;
    bool SpecialPromoPackStarted = false;
    double SpecialPromoPackCreationTime = 0;
    // The merge keeps the larger number for a step, so a value here must grow as the step
    // advances: a lower one would lose to the other device's.
    OrderedMap<std::string, int> StepsCompletedDict;
};
QFN_RECORD(PBTutorialPersistentData);

// These counters are not part of the progress merge: two devices' sessions and streaks are neither
// added up nor raised to the larger.
struct PBStats {
    int SessionsNumber = 0;
    int GlobalLossStreak = 0;
    int AdsWatched = 0;
    int CurrentWinStreak = 0;
    int LongestWinStreak = 0;
};
QFN_RECORD(PBStats);

/// Runs of results that went against the assist's aim, or were not close.
struct PBLevelOutcomeStreaks {
    int LoseWhenAimingToWin = 0;
    int NotNearWin = 0;
    int WinWhenAimingToLose = 0;
    int NotNearLoss = 0;
};
QFN_RECORD(PBLevelOutcomeStreaks);

}  // namespace PBGame
