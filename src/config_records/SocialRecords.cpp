/*
 * Numbers the members of the gift, helping-hands, stealing, generated-player and visit records for
 * the codec.
 */
#include "config_records/SocialRecords.h"

#include "codec/Table.h"

namespace PBConfig {

// Asking comes before sending in the limits (3, 4) but after it in the cooldowns (6, 7) and click
// rewards (8, 9). The types match within each pair, so a mix-up would compile.
QFN_FIELDS(GiftsConfig, Extends<PBConfig>(), (1, Uid), (2, MaxAmountsCooldown), (3, MaxAskAmount), (4, MaxSendAmount),
           (5, MaxReceiveAmount), (6, CooldownSendGift), (7, CooldownAskGift), (8, SendGiftClickReward),
           (9, AskGiftClickReward), (10, POILikesCountForGift), (11, POISharesCountForGift), (12, POILikesReward),
           (13, POISharesReward), (14, POIRewardCooldownSeconds), (15, GiftsWithFriendsAutoDisplayPredicate),
           (16, GiftsWithFriendsIgnoreLastSocialUsage));
QFN_FIELDS(HelpingHandsConfig, Extends<PBConfig>(), (1, Uid), (2, SpriteName), (3, NameTextId), (4, DescTextId),
           (5, DetailsTextId), (6, DropItemOverrideSpriteName));
QFN_FIELDS(CityStealRange, (1, City), (2, Min), (3, Max));
QFN_FIELDS(StealsConfig, Extends<PBConfig>(), (1, Uid), (2, NewStealsLimit), (3, RevengeCandidatesLimit),
           (4, StealDelayInSeconds), (5, LockAfterAttacks), (6, RandomTargetsToShow), (7, StealCollectionChance),
           (8, HatSpawnChance), (9, HatsResetOnLose), (10, HatsGoal), (11, ActivateOnEveryLevelWin),
           (12, CurrencyToSteal), (13, MinExchangeRate), (14, MaxExchangeRate), (15, Enabled), (16, CityStealRanges));
// Number 6 is skipped. NonLocalizedPrefix is a static constant without a field: the prefix travels
// inside NameLoc, so "NL_Ann" arrives whole and WithoutPrefix then gives "Ann".
QFN_FIELDS(FakeUsersConfig, Extends<PBConfig>(), (1, Uid), (2, NameLoc), (3, AvatarUrl), (4, LastUnlockedLocationId),
           (5, HighestPassedLevelId), (7, SortPriority));
QFN_FIELDS(DefaultNamesConfig, Extends<PBConfig>(), (1, Uid), (2, FirstWord), (3, SecondWord));
QFN_FIELDS(VisitReward, (1, Currency), (2, Amount));
// Both rewards are lists of VisitReward; only 6 and 7 tell early from late.
QFN_FIELDS(VisitCollectConfig, Extends<PBConfig>(), (1, Uid), (2, MaxCollectPerFriend), (3, FullCollectCooldown),
           (4, MaxVisitCountPerDay), (5, EarlyRewardLimitPerDay), (6, EarlyReward), (7, LateReward));

}  // namespace PBConfig
