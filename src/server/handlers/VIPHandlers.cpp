// The count of VIP coins, which overwrites the player's own at each login. Every change of it is an entry of the
// server's ledger, and only the server changes it: a claim is worth what the client credits for it by the same
// configs, and an order of merchandise is charged here, once, whichever devices' saves then report the spending.
#include "base/Environment.h"
#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/StoreRecords.h"
#include "config_tables/CityTables.h"
#include "config_tables/StoreTables.h"
#include "rpc/VIPMessages.h"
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

/// A repeat succeeds and earns nothing: the client asks again when the first answer was lost. Either answer names the
/// ledger's entry of the claim, 0 when a claim that a save handed back, or one of before the ledger, earned nothing
/// here, so that the entries stand in the order of what was claimed.
void Claim(const Call& call, std::string_view kind, std::string_view subject, int coins,
           std::vector<int64_t>& entries) {
    if (subject.empty()) throw Refusal(fmt::format("The claim names no {}", kind));
    const std::string detail = fmt::format("{} {}", kind, subject);
    const auto added =
        call.db.Run("INSERT OR IGNORE INTO vip_claims VALUES (?1, ?2, ?3) RETURNING uid", {call.uid, kind, subject});
    if (!added.empty()) return entries.push_back(AddVIPCoins(call, coins, detail));
    const auto entry = FindGrant(call, "vip", detail);
    entries.push_back(entry ? entry->Id : 0);
}

void HandleCity(Call& call, RPC::VIP::ClaimVIPCoinsForLocation& claim) {
    Claim(call, "city", claim.LocationUid, CoinsForCity(call.content, claim.LocationUid), claim.Entries);
}

void HandleWonders(Call& call, RPC::VIP::ClaimVIPCoinsForWonder& claim) {
    const int coins = CoinsPerWonder(call.content);
    for (const std::string& wonder : claim.WondersUid) Claim(call, "wonder", wonder, coins, claim.Entries);
}

/// The merchandise service takes an order only with one of the game's application tokens, the settings that the
/// game's merchandise manager sends; a served meta record may name others.
bool IsMerchToken(const ServedContent& content, const std::string& token) {
    if (token.empty()) return false;
    if (token == EnvironmentOr("TAMSPRIG_MERCH_DEV_TOKEN", "dGFtc3ByaWctbWVyY2gtZGV2ZWxvcG1lbnQtdG9rZW4x")) return true;
    if (token == EnvironmentOr("TAMSPRIG_MERCH_PROD_TOKEN", "dGFtc3ByaWctbWVyY2gtcHJvZHVjdGlvbi10b2tlbjE")) return true;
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
    if (!repeat.empty())
        if (const auto charged = FindGrant(call, "vip", repeat))
            return Data::Map{{"tag", tag}, {"price", -int64_t{charged->Reward.GetOr("vip")}}, {"entry", charged->Id}};
    const int64_t coins =
        call.db.First("SELECT vip_coins FROM players WHERE uid = ?1", {call.uid})["vip_coins"].AsInt();
    if (coins < product->Price) throw Refusal("Not enough VIP coins for " + tag);
    const int64_t order =
        call.db
            .Run("INSERT INTO merch_orders (uid, product, price, time) VALUES (?1, ?2, ?3, ?4) RETURNING id",
                 {call.uid, std::string(product->Uid), product->Price, call.now})
            .front()["id"]
            .AsInt();
    const int64_t entry = AddVIPCoins(call, -product->Price, repeat.empty() ? fmt::format("merch {}", order) : repeat);
    return Data::Map{{"tag", tag}, {"price", product->Price}, {"entry", entry}};
}

void HandleExchange(Call& call, RPC::VIP::ExchangeItemForVIPCoins& exchange) {
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::VIPProductsConfg>()).value_or(Bytes());
    const auto product = Codec::Decode<PBConfig::VIPProductsConfgDict>(file).GetOr(exchange.ItemUid);
    if (!product || product->Price <= 0) throw Refusal("The item has no price in VIP coins");
    const std::string id = std::string(exchange.ExchangeId), item = std::string(exchange.ItemUid);
    if (id.size() > LongestOrderId) throw Refusal("The exchange's id is longer than 64 characters");
    // An exchange of a game of before the ids is a new one each time.
    const std::string detail = id.empty() ? fmt::format("exchange {}", item) : fmt::format("exchange {} {}", item, id);
    const auto made = id.empty() ? std::nullopt : FindGrant(call, "vip", detail);
    exchange.Entries = {made ? made->Id : AddVIPCoins(call, product->Price, detail)};
}

}  // namespace

int64_t AddVIPCoins(const Call& call, int64_t coins, std::string_view detail) {
    call.db.Run("UPDATE players SET vip_coins = max(0, min(vip_coins + ?2, ?3)) WHERE uid = ?1",
                {call.uid, coins, std::numeric_limits<int>::max()});
    return IssueGrant(call, {.Kind = "vip",
                             .Reward = {{"vip", static_cast<int>(std::clamp<int64_t>(coins, INT_MIN, INT_MAX))}},
                             .Detail = std::string(detail)})
        .Id;
}

void AddVIPHandlers(Handlers& handlers) {
    handlers.Add(HandleCity);
    handlers.Add(HandleWonders);
    handlers.Add(HandleExchange);
    handlers.methods["merch.order"] = HandleMerchOrder;
}

}  // namespace QFN::Server
