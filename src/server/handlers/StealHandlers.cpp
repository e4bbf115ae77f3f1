// The mascot's coin stealing between the players of this server. A steal takes at most what the victim's last save
// holds, less what was stolen from them since; a player who was robbed is safe for a while, and whoever robbed someone
// may be robbed back. The generated players can always be robbed, of the whole amount.
#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/SocialRecords.h"
#include "rpc/SocialMessages.h"
#include "saved_game/GameSerializer.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// How long a robbed player is safe, and how far back the news and the revenge reach.
constexpr int64_t LockSeconds = 3600;
constexpr int64_t MemorySeconds = 7 * 86400;
/// Used where the config gives no limit.
constexpr int DefaultNewSteals = 20;
constexpr int DefaultRevengeCandidates = 5;
constexpr int DefaultRandomTargets = 5;
/// More than any level pays.
constexpr int LargestSteal = 100000;
constexpr auto StolenCurrency = "regular";

template <class Dict>
Dict ServedTable(const ServedContent& content) {
    using Record = typename Dict::mapped_type::element_type;
    const Bytes file = content.Config(ConfigUtils::GetKey<Record>()).value_or(Bytes());
    return file.empty() ? Dict() : Codec::Decode<Dict>(file);
}

std::shared_ptr<const PBConfig::StealsConfig> Settings(const Call& call) {
    return DefaultRecord(ServedTable<PBConfig::StealsConfigDict>(call.content));
}

int LimitOr(int limit, int fallback) { return limit > 0 ? limit : fallback; }

int TrophiesOf(const OrderedMap<std::string, std::string>& profile) {
    try {
        return std::stoi(profile.GetOr("new_trophies", "0"));
    } catch (const std::exception&) {
        return 0;
    }
}

std::shared_ptr<RPC::Social::SocialUserInfo> TargetOf(Database& db, const std::string& uid) {
    const auto profile = ProfileOf(db, uid);
    auto target = std::make_shared<RPC::Social::SocialUserInfo>();
    FillPublicInfo(*target, uid, profile);
    target->Trophies = TrophiesOf(profile);
    return target;
}

RPC::Stealing::StealDto StealOf(Database& db, const Data& row) {
    const std::string thief = row["thief"].AsString();
    const auto profile = ProfileOf(db, thief);
    return {.ThiefUid = thief,
            .ThiefName = ShownNameOf(profile),
            .ThiefAvatar = profile.GetOr("avatar"),
            .ThiefCountry = profile.GetOr("country"),
            .StealTimeUtc = static_cast<int>(row["time"].AsInt()),
            .AmountStolen = static_cast<int>(row["amount"].AsInt())};
}

/// The coins of the victim's last save, less what was stolen after it.
int64_t Available(Database& db, const std::string& victim) {
    const Data save = db.First("SELECT data, command_time FROM saves WHERE uid = ?1", {victim});
    if (save.IsNull()) return 0;
    const PBGame::PBPlayer player = GameSerializer::Deserialize(AsBytes(save["data"].AsString()));
    int64_t coins = 0;
    if (player.Wallet) {
        if (const auto* regular = player.Wallet->WalletCurrency.Find(StolenCurrency))
            coins = regular->Bought + regular->Earned - regular->Spent;
    }
    const Data since = db.First("SELECT coalesce(sum(amount), 0) AS taken FROM steals WHERE victim = ?1 AND time >= ?2",
                                {victim, save["command_time"].AsInt()});
    return std::max<int64_t>(coins - since["taken"].AsInt(), 0);
}

void HandleSteal(Call& call, RPC::Stealing::Steal& steal) {
    const std::string victim = steal.TargetUid;
    if (victim.empty() || victim == call.uid) throw Refusal("A steal needs another player");
    if (steal.Amount <= 0 || steal.Amount > LargestSteal) throw Refusal("That is no amount to steal");
    const bool generated = ServedTable<PBConfig::FakeUsersConfigDict>(call.content).contains(victim);
    if (!generated && call.db.First("SELECT uid FROM players WHERE uid = ?1", {victim}).IsNull())
        throw Refusal("No such player");
    if (!generated &&
        !call.db
             .First("SELECT 1 AS locked FROM steals WHERE victim = ?1 AND time > ?2", {victim, call.now - LockSeconds})
             .IsNull())
        throw Refusal("That player was robbed a moment ago");
    const int64_t factual = generated ? steal.Amount : std::min<int64_t>(steal.Amount, Available(call.db, victim));
    call.db.Run("INSERT INTO steals (thief, victim, time, amount) VALUES (?1, ?2, ?3, ?4)",
                {call.uid, victim, call.now, factual});
    steal.FactualStolenAmount = static_cast<int>(factual);
}

void HandleRecentSteals(Call& call, RPC::Stealing::FetchRecentSteals& steals) {
    const auto settings = Settings(call);
    const int limit = LimitOr(settings ? settings->NewStealsLimit : 0, DefaultNewSteals);
    const auto rows = call.db.Run(
        "SELECT thief, time, amount FROM steals WHERE victim = ?1 AND time > ?2 AND amount > 0 "
        "ORDER BY time DESC, id DESC LIMIT ?3",
        {call.uid, call.now - MemorySeconds, limit});
    for (const Data& row : rows) steals.StealEvents.push_back(StealOf(call.db, row));
}

void HandleStealData(Call& call, RPC::Stealing::FetchStealData& data) {
    const auto settings = Settings(call);
    const int revengeLimit = LimitOr(settings ? settings->RevengeCandidatesLimit : 0, DefaultRevengeCandidates);
    const int randomLimit = LimitOr(settings ? settings->RandomTargetsToShow : 0, DefaultRandomTargets);

    // Each thief once, by the latest steal, unless the player has robbed them back since.
    const auto thieves = call.db.Run(
        "SELECT thief, max(time) AS time, amount FROM steals s WHERE victim = ?1 AND time > ?2 AND NOT EXISTS "
        "(SELECT 1 FROM steals r WHERE r.thief = ?1 AND r.victim = s.thief AND r.time >= s.time) "
        "GROUP BY thief ORDER BY time DESC LIMIT ?3",
        {call.uid, call.now - MemorySeconds, revengeLimit});
    OrderedSet<std::string> offered{call.uid};
    for (const Data& row : thieves) {
        data.RevengeCandidates.push_back(StealOf(call.db, row));
        data.RevengeCandidateTrophies.push_back(TrophiesOf(ProfileOf(call.db, row["thief"].AsString())));
        offered.insert(row["thief"].AsString());
    }

    const Data last =
        call.db.First("SELECT victim FROM steals WHERE thief = ?1 ORDER BY time DESC, id DESC LIMIT 1", {call.uid});
    if (!last.IsNull()) {
        data.LastAttackedUid = last["victim"].AsString();
        offered.insert(last["victim"].AsString());
    }

    // Whoever was robbed a moment ago is safe; the team mates among them are shown locked.
    for (const Data& row :
         call.db.Run("SELECT DISTINCT victim, victim IN (SELECT m.uid FROM team_members m JOIN team_members me "
                     "ON me.team = m.team WHERE me.uid = ?2 AND m.uid != ?2) AS mate FROM steals WHERE time > ?1 "
                     "ORDER BY victim",
                     {call.now - LockSeconds, call.uid})) {
        if (row["mate"].AsInt()) data.LockedFriends.push_back(row["victim"].AsString());
        offered.insert(row["victim"].AsString());
    }

    // Players who have a save, so that there is something to take, in an order that changes with each question.
    const auto others = call.db.Run("SELECT uid FROM saves WHERE uid != ?1 ORDER BY random() LIMIT ?2",
                                    {call.uid, static_cast<int64_t>(randomLimit + offered.size())});
    for (const Data& row : others) {
        if (static_cast<int>(data.RandomTargets.size()) >= randomLimit) break;
        const std::string uid = row["uid"].AsString();
        if (!offered.contains(uid)) data.RandomTargets.push_back(TargetOf(call.db, uid));
    }
}

}  // namespace

void AddStealHandlers(Handlers& handlers) {
    handlers.Add(HandleSteal);
    handlers.Add(HandleRecentSteals);
    handlers.Add(HandleStealData);
}

}  // namespace QFN::Server
