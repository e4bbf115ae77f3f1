// What the player owns, has bought and has been offered. Times are Unix seconds.
#pragma once

#include "codec/Record.h"

namespace PBGame {

using QFN::OrderedMap;
using QFN::PBString;

/// Running totals; the balance is derived from them.
struct PBWalletCurrency {
    std::int64_t Bought = 0;
    std::int64_t Earned = 0;
    std::int64_t Spent = 0;
};
QFN_RECORD(PBWalletCurrency);

struct PBWalletResource {
    std::int64_t Exchanged = 0;
    std::int64_t Earned = 0;
    std::int64_t Spent = 0;
};
QFN_RECORD(PBWalletResource);

struct PBWallet {
    OrderedMap<std::string, PBWalletCurrency> WalletCurrency;
    OrderedMap<std::string, PBWalletResource> WalletResource;
};
QFN_RECORD(PBWallet);

/// A city's own currency. Only carried along.
struct ResourceCurrency {
    PBString ResourceLocationUid;
    std::int64_t Bought = 0;
    std::int64_t Earned = 0;
    std::int64_t Spent = 0;
};
QFN_RECORD(ResourceCurrency);

struct PBInventory {
    OrderedMap<std::string, int> Boosters;
    std::vector<std::string> EquippedAutoBoosters;
    OrderedMap<std::string, int> PlayerItems;
    OrderedMap<std::string, std::int64_t> InfiniteBoostersTimeStamps;
};
QFN_RECORD(PBInventory);

/// One completed purchase.
struct PBIAPRecord {
    PBString Uid;
    double PriceUSD = 0;
    double Timestamp = 0;
    /// The store's order that was credited, so that an order which the server still holds open after a kill is not
    /// credited again at the next start.
    PBString OrderId;
};
QFN_RECORD(PBIAPRecord);

/// A reward that the player is owed from the moment its giver let go of it until the game credits it. The id is made
/// where the gift arrived and no other gift has it, so that the saved games of two devices on one account tell
/// whether they hold the same gift.
struct PBOwedGift {
    PBString Id;
    OrderedMap<std::string, int> Reward;
    /// What a friend's pack runs for the player besides its rewards, a life-lifter's rise of the lives cap for one.
    PBString Expression;
};
QFN_RECORD(PBOwedGift);

/// One thing that the server gave the player, under the id that the server issued for it. Ids grow with each grant
/// that a server makes, and go on growing past a server that lost its database (see `PBLedger`).
struct PBGrant {
    std::int64_t Id = 0;
    /// What gave it: "order" (a purchase), "gift" (the operator's), "link", "friend", "vip" or "reward".
    PBString Kind;
    OrderedMap<std::string, int> Reward;
    /// What a friend's pack runs for the player besides its rewards.
    PBString Expression;
    /// What it is of, when that is not its reward: the product record's uid of an order.
    PBString Item;
    /// Its giver's own name for it: an order's id, a link's key, the friend who sent it.
    PBString Detail;
    /// When the server issued it, in Unix seconds.
    std::int64_t Time = 0;
    /// The server's signature of all the above for the player, by a key that its database does not hold: a game hands
    /// the grant back to a server that lost it, which takes back only what it signed. Empty from servers of before.
    QFN::Bytes Signature;
};
QFN_RECORD(PBGrant);

/// Which of the server's grants a saved game holds: every id up to `Through`, and those of `Above`, each higher, which
/// came before a lower one. A fetch of the server's grants hands over every id that the mark lacks, lowest first, so
/// `Above` closes up into `Through` at the next fetch and stays small.
struct PBLedger {
    std::int64_t Through = 0;
    std::vector<std::int64_t> Above;
    /// The server's mark as of which the login last counted the wallet's VIP coins. A server whose mark is lower has
    /// lost what it knew, and learns the count from the next save.
    std::int64_t VIPMark = 0;
    /// The server's database whose count `VIPMark` is: a server that lost its database keeps another one. 0 in files
    /// of before.
    std::int64_t VIPBook = 0;
    /// The VIP entries that the wallet counts since that login, which the game credited itself: claims, exchanges
    /// and orders.
    std::vector<std::int64_t> VIPTaken;
    /// By item, the id of its exchange for VIP coins that no answer has confirmed: the exchange asked again goes under
    /// it, and the server answers it as the first.
    OrderedMap<std::string, std::string> VIPExchanges;
    /// By city, a claim of its completion reward that was sent and whose reward the wallet has not had yet: true once
    /// a login told that the server's count holds its VIP coins, which the wallet then holds too.
    OrderedMap<std::string, bool> CityClaims;
    /// The signed grants and orders that the game took, the latest `LedgerMark::MostKept` of them, which each save
    /// hands back: a server whose database was lost or put back from an older copy takes back those it lacks.
    std::vector<PBGrant> Records;
    /// The count of VIP coins that the login which set `VIPMark` told, as the server encoded it, and its signature: a
    /// server that lost its database takes back the count from there, and none that it did not sign. Empty in files of
    /// before.
    QFN::Bytes VIPCount;
    QFN::Bytes VIPCountSignature;
};
QFN_RECORD(PBLedger);

/// The prize wheel.
struct PBGacha {
    OrderedMap<int, double> FreeRollAvailableTimestamp;  ///< By GachaType.
    int PaidRollTimes = 0;
};
QFN_RECORD(PBGacha);

struct PBPlayerAdData {
    int NumWatched = 0;
    int CooldownEndTime = 0;
};
QFN_RECORD(PBPlayerAdData);

struct PBTipJarData {
    PBString LastSelectedTipJar;
    double LastSelectedTipJarTimestamp = 0;
};
QFN_RECORD(PBTipJarData);

struct PBAnnouncementShow {
    int ShowsNumber = 0;
    double LastShowTimeStamp = 0;
};
QFN_RECORD(PBAnnouncementShow);

/// Both maps are keyed by basket.
struct PBBasketData {
    OrderedMap<std::string, double> LastPurchaseTimestamp;
    OrderedMap<std::string, double> LastClaimTimestamp;
};
QFN_RECORD(PBBasketData);

struct PBDailyLoginData {
    int Streak = 0;
    PBString LastShownTrivia;
    double LastStreakValidationTimeStamp = 0;
    int DailyTriviaSeed = 0;
};
QFN_RECORD(PBDailyLoginData);

struct PBPromotionData {
    PBString ActivePromotionUid;
    int ActivePromotionEndTime = 0;
    OrderedMap<std::string, int> PromotionsDisplayCount;
    OrderedMap<std::string, int> PromotionsLastShownSessionNumber;
    OrderedMap<std::string, double> PromotionsActivationTime;
    std::vector<std::string> RewardedPromotions;
    OrderedMap<std::string, int> PromotionRewardingsNumber;
    std::vector<std::string> InteractedPromotions;
};
QFN_RECORD(PBPromotionData);

struct PBPromotionActivationData {
    int PromotionEndTime = 0;
};
QFN_RECORD(PBPromotionActivationData);

struct BattlePassProgress {
    int TotalProgress = 0;
    bool PremiumActivated = false;
    std::vector<int> ClaimedFreeRewards;
    std::vector<int> ClaimedPremiumRewards;
};
QFN_RECORD(BattlePassProgress);

/// A count of stars for each tier.
struct PBTiersProgression {
    int Classic = 0;    ///< Bronze.
    int Medium = 0;     ///< Silver.
    int Difficult = 0;  ///< Gold.

    bool operator==(const PBTiersProgression&) const = default;
};
QFN_RECORD(PBTiersProgression);

}  // namespace PBGame
