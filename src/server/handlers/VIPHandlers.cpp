// The count of VIP coins, which overwrites the player's own at each login. Every change of it is an entry of the
// server's ledger, and only the server changes it: a claim is worth what the client credits for it by the same
// configs, and an order of merchandise is charged here, once, whichever devices' saves then report the spending.
// A claim pays for a city or a wonder of the served content, only once the saved game that the server holds shows it
// done, and once; an exchange gives back only an item that the ledger granted the player and that is not given back.
#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/StoreRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "config_tables/StoreTables.h"
#include "config_tables/TradingCardTables.h"
#include "rpc/MerchTokens.h"
#include "rpc/VIPMessages.h"
#include "saved_game/PBPlayer.h"
#include "server/handlers/Handlers.h"
#include "util/RewardsUtility.h"

namespace QFN::Server {
namespace {

/// For a city or a wonder whose reward is not configured.
constexpr int DefaultCoins = 10;

template <class Dict, class Record>
Dict TablesOf(const ServedContent& content) {
    std::optional<Bytes> file = content.Config(ConfigUtils::GetKey<Record>());
    return file ? FBConfig::GetRootAs<Dict>(std::move(*file)) : Dict();
}

int CoinsForCity(const ServedContent& content, std::string_view uid) {
    const auto city = TablesOf<FBConfig::LocationConfigDict, FBConfig::LocationConfig>(content).ValuesByKey(uid);
    if (city.CompletionReward().empty()) return DefaultCoins;
    return RewardsUtility::RewardStringToDict(city.CompletionReward()).value_or(RewardMap()).GetOr("vip");
}

int CoinsPerWonder(const ServedContent& content) {
    const auto settings = TablesOf<FBConfig::VIPProductsMetaConfgDict, FBConfig::VIPProductsMetaConfg>(content);
    for (const char* uid : {"default", "Default"}) {
        if (const auto record = settings.ValuesByKey(uid)) return record.VipCoinsPerWonder();
    }
    return DefaultCoins;
}

/// The stages of a level that a city's completion asks for: every stage, Complete included.
constexpr int CompletedStages = 3;

/// Whether every level of the served city, but its trading cards', is won at every stage in `game`.
bool IsCityDone(const ServedContent& content, const PBGame::PBPlayer& game, std::string_view city) {
    const auto* kept = game.Locations.Find(std::string(city));
    if (!kept || !*kept) return false;
    std::set<std::string, std::less<>> cardLevels;
    for (const auto card : TablesOf<FBConfig::TradingCardConfigDict, FBConfig::TradingCardConfig>(content).Values())
        cardLevels.emplace(card.LevelUid());
    int levels = 0;
    for (const auto level : TablesOf<FBConfig::LevelConfigDict, FBConfig::LevelConfig>(content).Values()) {
        if (level.LocationUid() != city || cardLevels.contains(level.Uid())) continue;
        ++levels;
        const bool isWon = std::ranges::any_of((*kept)->LevelStates, [&](const auto& state) {
            return state && std::string_view(state->SourceUid) == level.Uid() && state->Stage >= CompletedStages;
        });
        if (!isWon) return false;
    }
    return levels > 0;
}

/// Whether the served wonder is inaugurated in `game`, or built: its construction ended by `now`.
bool IsWonderDone(const ServedContent& content, const PBGame::PBPlayer& game, std::string_view wonder, int64_t now) {
    if (!TablesOf<FBConfig::MapPlaceableConfigDict, FBConfig::MapPlaceableConfig>(content).ValuesByKey(wonder))
        return false;
    const auto* kept = game.Placeables.Find(std::string(wonder));
    if (!kept || !*kept) return false;
    return (*kept)->Inaugurated || ((*kept)->ConstructionEndTime > 0 && (*kept)->ConstructionEndTime <= now);
}

/// A repeat succeeds and earns nothing: the client asks again when the first answer was lost. Either answer names the
/// ledger's entry of the claim, 0 when a claim that a save handed back, or one of before the ledger, earned nothing
/// here, so that the entries stand in the order of what was claimed. A new claim of something not done earns nothing
/// and fails the whole request; the game sends it again later, once its save has come.
void Claim(const Call& call, std::string_view kind, std::string_view subject, bool isDone, int coins,
           std::vector<int64_t>& entries) {
    if (subject.empty()) throw Refusal(fmt::format("The claim names no {}", kind));
    const std::string detail = fmt::format("{} {}", kind, subject);
    const bool isClaimed = !call.db
                                .First("SELECT uid FROM vip_claims WHERE uid = ?1 AND kind = ?2 AND subject = ?3",
                                       {call.uid, kind, subject})
                                .IsNull();
    if (!isClaimed) {
        if (!isDone) throw Refusal(fmt::format("The saved game shows no {} {} done", kind, std::string(subject)));
        call.db.Run("INSERT INTO vip_claims VALUES (?1, ?2, ?3)", {call.uid, kind, subject});
        return entries.push_back(AddVIPCoins(call, coins, detail));
    }
    const auto entry = FindGrant(call, "vip", detail);
    entries.push_back(entry ? entry->Id : 0);
}

/// The signed record of each entry that an answer names.
std::vector<PBGame::PBGrant> RecordsOf(const Call& call, const std::vector<int64_t>& entries) {
    std::vector<PBGame::PBGrant> records;
    for (const int64_t id : entries) {
        const Data row = call.db.First("SELECT record FROM grants WHERE uid = ?1 AND id = ?2", {call.uid, id});
        if (!row.IsNull()) records.push_back(Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString())));
    }
    return records;
}

void HandleCity(Call& call, RPC::VIP::ClaimVIPCoinsForLocation& claim) {
    const auto game = SavedGameOf(call);
    const bool isDone = game && IsCityDone(call.content, *game, claim.LocationUid);
    Claim(call, "city", claim.LocationUid, isDone, CoinsForCity(call.content, claim.LocationUid), claim.Entries);
    claim.Records = RecordsOf(call, claim.Entries);
}

void HandleWonders(Call& call, RPC::VIP::ClaimVIPCoinsForWonder& claim) {
    const int coins = CoinsPerWonder(call.content);
    const auto game = SavedGameOf(call);
    for (const std::string& wonder : claim.WondersUid)
        Claim(call, "wonder", wonder, game && IsWonderDone(call.content, *game, wonder, call.now), coins,
              claim.Entries);
    claim.Records = RecordsOf(call, claim.Entries);
}

/// The merchandise service takes an order only with one of the game's application tokens, the settings that the
/// game's merchandise manager sends; a served meta record may name others.
bool IsMerchToken(const ServedContent& content, const std::string& token) {
    if (token.empty()) return false;
    if (token == MerchTokens::Development() || token == MerchTokens::Production()) return true;
    const auto settings = TablesOf<FBConfig::VIPProductsMetaConfgDict, FBConfig::VIPProductsMetaConfg>(content);
    for (const auto record : settings.Values())
        if (token == record.DevAppToken() || token == record.ProdAppToken()) return true;
    return false;
}

/// An order of the product of a tag: charged on the ledger, or refused when the player's VIP coins do not cover it. An
/// order that names an id of the game's and was charged before is answered as it was then, and charged no more.
Data HandleMerchOrder(Call& call, const Data& params) {
    if (!IsMerchToken(call.content, params["access_token"].ToText()))
        throw Refusal("The merchandise service refuses the application's token");
    const std::string tag = params["tag"].ToText();
    if (tag.empty()) throw Refusal("The order names no product");
    const Data& orderId = params["order_id"];
    if (!orderId.IsNull() && (!orderId.IsString() || orderId.AsString().size() > LongestOrderId))
        throw Refusal("The order's id is no text of at most 64 characters");
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::VIPProductsConfg>()).value_or(Bytes());
    const auto products = Codec::Decode<PBConfig::VIPProductsConfgDict>(file);
    const PBConfig::VIPProductsConfg* product = nullptr;
    for (const auto& [uid, record] : products)
        if (record && std::string(record->MonetizrTag) == tag) product = record.get();
    if (!product || product->Price <= 0 || product->ComingSoon) throw Refusal("No product is sold as " + tag);
    const std::string repeat = orderId.IsString() ? fmt::format("merch {} {}", tag, orderId.AsString()) : "";
    // The answer carries the order's signed record, which the game keeps and hands back to a database that lost it.
    const auto answer = [&](const PBGame::PBGrant& charged) {
        return Data::Map{{"tag", tag},
                         {"price", -int64_t{charged.Reward.GetOr("vip")}},
                         {"entry", charged.Id},
                         {"record", ToBase64(Codec::Encode(charged))}};
    };
    if (!repeat.empty())
        if (const auto charged = FindGrant(call, "vip", repeat)) return answer(*charged);
    const int64_t coins =
        call.db.First("SELECT vip_coins FROM players WHERE uid = ?1", {call.uid})["vip_coins"].AsInt();
    if (coins < product->Price) throw Refusal("Not enough VIP coins for " + tag);
    const int64_t order =
        call.db
            .Run("INSERT INTO merch_orders (uid, product, price, time) VALUES (?1, ?2, ?3, ?4) RETURNING id",
                 {call.uid, std::string(product->Uid), product->Price, call.now})
            .front()["id"]
            .AsInt();
    const std::string detail = repeat.empty() ? fmt::format("merch {}", order) : repeat;
    AddVIPCoins(call, -product->Price, detail, std::string(product->Uid));
    return answer(FindGrant(call, "vip", detail).value());
}

/// How many of the item the player's ledger granted: in the rewards of its grants, and in the packs that its orders and
/// its friends' packs name.
int64_t GrantedCount(const Call& call, const std::string& item) {
    std::optional<FBConfig::IAPStoreMarketItemConfigDict> products;
    int64_t count = 0;
    for (const Data& row : call.db.Run("SELECT record FROM grants WHERE uid = ?1 AND kind != 'vip'", {call.uid})) {
        const auto grant = Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString()));
        count += grant.Reward.GetOr(item);
        if (grant.Item.empty()) continue;
        if (!products)
            products =
                TablesOf<FBConfig::IAPStoreMarketItemConfigDict, FBConfig::IAPStoreMarketItemConfig>(call.content);
        const auto pack = products->ValuesByKey(grant.Item);
        if (!pack || !pack.RewardOrdered()) continue;
        for (const auto reward : pack.RewardOrdered().Reward())
            if (reward.Uid() == item) count += reward.Count();
    }
    return count;
}

/// How many of the item the player gave back for VIP coins.
int64_t ExchangedCount(const Call& call, const std::string& item) {
    const std::string detail = fmt::format("exchange {}", item);
    return call.db
        .First(
            "SELECT count(*) AS made FROM grants WHERE uid = ?1 AND kind = 'vip' AND (detail = ?2 OR "
            "substr(detail, 1, length(?2) + 1) = ?2 || ' ')",
            {call.uid, detail})["made"]
        .AsInt();
}

void HandleExchange(Call& call, RPC::VIP::ExchangeItemForVIPCoins& exchange) {
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::VIPProductsConfg>()).value_or(Bytes());
    const auto product = Codec::Decode<PBConfig::VIPProductsConfgDict>(file).GetOr(exchange.ItemUid);
    if (!product || product->Price <= 0) throw Refusal("The item has no price in VIP coins");
    const std::string id = std::string(exchange.ExchangeId), item = std::string(exchange.ItemUid);
    if (id.size() > LongestOrderId) throw Refusal("The exchange's id is longer than 64 characters");
    // An exchange of a game of before the ids is a new one each time.
    const std::string detail = id.empty() ? fmt::format("exchange {}", item) : fmt::format("exchange {} {}", item, id);
    if (const auto made = id.empty() ? std::nullopt : FindGrant(call, "vip", detail)) {
        exchange.Entries = {made->Id};
        exchange.Records = {*made};
        return;
    }
    if (ExchangedCount(call, item) >= GrantedCount(call, item))
        throw Refusal(fmt::format("The player was granted no {} to give back", item));
    exchange.Entries = {AddVIPCoins(call, product->Price, detail)};
    exchange.Records = RecordsOf(call, exchange.Entries);
}

}  // namespace

int64_t AddVIPCoins(const Call& call, int64_t coins, std::string_view detail, std::string_view item) {
    call.db.Run("UPDATE players SET vip_coins = max(0, min(vip_coins + ?2, ?3)) WHERE uid = ?1",
                {call.uid, coins, std::numeric_limits<int>::max()});
    PBGame::PBGrant entry{.Kind = "vip",
                          .Reward = {{"vip", static_cast<int>(std::clamp<int64_t>(coins, INT_MIN, INT_MAX))}},
                          .Detail = std::string(detail)};
    if (!item.empty()) entry.Item = std::string(item);
    return IssueGrant(call, std::move(entry)).Id;
}

void AddVIPHandlers(Handlers& handlers) {
    handlers.Add(HandleCity);
    handlers.Add(HandleWonders);
    handlers.Add(HandleExchange);
    handlers.methods["merch.order"] = HandleMerchOrder;
}

}  // namespace QFN::Server
