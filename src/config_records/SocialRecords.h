// Gifts, helping hands, stealing and generated players.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// Limits and rewards of gifts. The first record counts, whatever its uid.
struct GiftsConfig : PBConfig {
    int MaxAmountsCooldown = 0;
    int MaxAskAmount = 0;
    int MaxSendAmount = 0;
    int MaxReceiveAmount = 0;
    int CooldownSendGift = 0;
    int CooldownAskGift = 0;
    OrderedMap<std::string, std::int64_t> SendGiftClickReward;
    OrderedMap<std::string, std::int64_t> AskGiftClickReward;
    int POILikesCountForGift = 0;
    int POISharesCountForGift = 0;
    OrderedMap<std::string, std::int64_t> POILikesReward;
    OrderedMap<std::string, std::int64_t> POISharesReward;
    int POIRewardCooldownSeconds = 0;
    int GiftsWithFriendsAutoDisplayPredicate = 0;
    bool GiftsWithFriendsIgnoreLastSocialUsage = false;
};
QFN_RECORD(GiftsConfig);
using GiftsConfigDict = ConfigDict<GiftsConfig>;

/// The character of a helping-hands level.
struct HelpingHandsConfig : PBConfig {
    PBString SpriteName;
    PBString NameTextId;
    PBString DescTextId;
    PBString DetailsTextId;
    PBString DropItemOverrideSpriteName;
};
QFN_RECORD(HelpingHandsConfig);
using HelpingHandsConfigDict = ConfigDict<HelpingHandsConfig>;

/// A city's score target, from `Min` up to but without `Max`. The city "default" serves the others.
struct CityStealRange {
    PBString City;
    int Min = 0;
    int Max = 0;
};
QFN_RECORD(CityStealRange);

/// The mascot's coin stealing.
struct StealsConfig : PBConfig {
    int NewStealsLimit = 0;
    int RevengeCandidatesLimit = 0;
    int StealDelayInSeconds = 0;
    int LockAfterAttacks = 0;
    int RandomTargetsToShow = 0;
    float StealCollectionChance = 0;
    float HatSpawnChance = 0;
    bool HatsResetOnLose = false;
    int HatsGoal = 0;
    bool ActivateOnEveryLevelWin = false;
    PBString CurrencyToSteal;
    float MinExchangeRate = 0;
    float MaxExchangeRate = 0;
    bool Enabled = false;
    std::vector<CityStealRange> CityStealRanges;
};
QFN_RECORD(StealsConfig);
using StealsConfigDict = ConfigDict<StealsConfig>;

/// A generated player of the level leaderboards.
struct FakeUsersConfig : PBConfig {
    /// Before a `NameLoc` that is the name itself rather than a text id.
    static constexpr std::string_view NonLocalizedPrefix = "NL_";
    /// The name after the prefix, or the whole `NameLoc` where there is none.
    [[nodiscard]] static std::string_view WithoutPrefix(std::string_view nameLoc) {
        return nameLoc.starts_with(NonLocalizedPrefix) ? nameLoc.substr(NonLocalizedPrefix.size()) : nameLoc;
    }

    PBString NameLoc;  ///< a text id, or the name itself after `NonLocalizedPrefix`
    PBString AvatarUrl;
    PBString LastUnlockedLocationId;
    PBString HighestPassedLevelId;
    int SortPriority = 0;
};
QFN_RECORD(FakeUsersConfig);
using FakeUsersConfigDict = ConfigDict<FakeUsersConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct DefaultNamesConfig : PBConfig {
    std::vector<std::string> FirstWord;
    std::vector<std::string> SecondWord;
};
QFN_RECORD(DefaultNamesConfig);
using DefaultNamesConfigDict = ConfigDict<DefaultNamesConfig>;

/// What a visit to a friend pays.
struct VisitReward {
    PBString Currency;
    int Amount = 0;
};
QFN_RECORD(VisitReward);

/// Part of the schema; no config of this type is loaded.
struct VisitCollectConfig : PBConfig {
    int MaxCollectPerFriend = 0;
    int FullCollectCooldown = 0;
    int MaxVisitCountPerDay = 0;
    int EarlyRewardLimitPerDay = 0;
    std::vector<VisitReward> EarlyReward;
    std::vector<VisitReward> LateReward;
};
QFN_RECORD(VisitCollectConfig);
using VisitCollectConfigDict = ConfigDict<VisitCollectConfig>;

}  // namespace PBConfig
