// The global leaderboards: everyone on this server, and the generated players of the content, ranked by trophies. The
// weekly board ranks the weekly tournament's scores of one season, as the players submitted them to the tournament or
// reported them with their request. Teams are not kept here. The form channel's boards rank the same players by the
// trophies of their profiles, or by those they saved there if they are more.
#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/SocialRecords.h"
#include "config_tables/CityTables.h"
#include "rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// The most rows a board sends; a player below them comes last, with his own place.
constexpr size_t BoardSize = 100;
constexpr int64_t SecondsPerDay = 24 * 3600;
constexpr int64_t SecondsPerWeek = 7 * SecondsPerDay;
/// The weekly tournament's event, whose submissions the competition handlers keep by season.
constexpr std::string_view WeeklyEventUid = "weeklyleaderboard";
constexpr std::string_view WeeklyLeague = "Fire";

int TrailingNumber(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    return start == text.size() ? 0 : std::stoi(std::string(text.substr(start)));
}

/// Two trophies a level reached, and a city's worth more for each city beyond the first.
int GeneratedTrophies(const PBConfig::FakeUsersConfig& member, const OrderedMap<std::string, int>& cityOrders) {
    const int cityOrder = cityOrders.GetOr(member.LastUnlockedLocationId, 1);
    return 2 * TrailingNumber(member.HighestPassedLevelId) + 300 * std::max(cityOrder - 1, 0);
}

/// The season of the weekly board: the end of the tournament's run that the client names, or else the week since the
/// epoch.
std::string WeeklySeason(const RPC::Social::GetLeaderboards& request, int64_t now) {
    if (!request.LocalEndDateOfLastWeeklyStarted.empty()) return request.LocalEndDateOfLastWeeklyStarted;
    return fmt::format("week-{}", now / SecondsPerWeek);
}

/// A generated player's weekly score: small, and new each season. It grows through the week before the season's end
/// and then stays, so that no one loses trophies while the tournament runs.
int GeneratedWeeklyTrophies(std::string_view uid, const std::string& season, int64_t now) {
    const auto hash = std::hash<std::string>{}(fmt::format("{}:{}", uid, season));
    const int total = static_cast<int>(hash % 40);
    const std::optional<int64_t> end = SeasonEnd(season);
    if (!end) return total;
    const int64_t played = std::clamp(now - (*end - SecondsPerWeek), SecondsPerDay, SecondsPerWeek);
    return static_cast<int>(total * played / SecondsPerWeek);
}

std::vector<RPC::Social::SocialUserInfo> GeneratedPlayers(const ServedContent& content) {
    const Bytes file = content.Config(ConfigUtils::GetKey<PBConfig::FakeUsersConfig>()).value_or(Bytes());
    const auto cast =
        file.empty() ? PBConfig::FakeUsersConfigDict() : Codec::Decode<PBConfig::FakeUsersConfigDict>(file);
    OrderedMap<std::string, int> cityOrders;
    if (std::optional<Bytes> cities = content.Config(ConfigUtils::GetKey<FBConfig::LocationConfig>())) {
        for (const auto& city : FBConfig::GetRootAs<FBConfig::LocationConfigDict>(std::move(*cities)).Values())
            cityOrders[std::string(city.Uid())] = city.CityOrder();
    }
    std::vector<RPC::Social::SocialUserInfo> players;
    for (const auto& [uid, member] : cast) {
        if (member->NameLoc.empty() || member->AvatarUrl.empty()) continue;
        RPC::Social::SocialUserInfo info;
        info.Uid = uid;
        const std::string_view name = member->NameLoc;
        info.Name = std::string(PBConfig::FakeUsersConfig::WithoutPrefix(name));
        info.Avatar = member->AvatarUrl;
        info.LastUnlockedLocation = member->LastUnlockedLocationId;
        info.HighestPassedLevel = member->HighestPassedLevelId;
        info.Trophies = GeneratedTrophies(*member, cityOrders);
        players.push_back(std::move(info));
    }
    return players;
}

std::vector<RPC::Social::SocialUserInfo> RealPlayers(Database& db) {
    std::vector<RPC::Social::SocialUserInfo> players;
    for (const Data& row : db.Run("SELECT p.uid AS uid, s.trophies AS saved FROM players p LEFT JOIN trophy_scores s "
                                  "ON s.uid = p.uid ORDER BY p.uid")) {
        const std::string uid = row["uid"].AsString();
        const auto profile = ProfileOf(db, uid);
        RPC::Social::SocialUserInfo info;
        FillPublicInfo(info, uid, profile);
        const std::string trophies = profile.GetOr("new_trophies", "0");
        info.Trophies = std::max<int64_t>(std::atoi(trophies.c_str()), row["saved"].IsInt() ? row["saved"].AsInt() : 0);
        players.push_back(std::move(info));
    }
    return players;
}

/// The board of the pool's players that `member` admits: the best `BoardSize`, and the caller last when he is below.
RPC::Social::LeaderboardData Board(const std::vector<RPC::Social::SocialUserInfo>& pool, const std::string& uid,
                                   const std::function<bool(const RPC::Social::SocialUserInfo&)>& member) {
    std::vector<int> ranked;
    for (int index = 0; index < static_cast<int>(pool.size()); ++index) {
        if (member(pool[index])) ranked.push_back(index);
    }
    std::ranges::stable_sort(ranked, std::greater{}, [&](int index) { return pool[index].Trophies; });
    RPC::Social::LeaderboardData board;
    for (size_t place = 0; place < ranked.size(); ++place) {
        const RPC::Social::SocialUserInfo& user = pool[ranked[place]];
        if (place < BoardSize) board.Indexes.push_back(ranked[place]);
        if (user.Uid != uid) continue;
        board.UserPosition = static_cast<int>(place) + 1;
        board.UserTrophies = user.Trophies;
        if (place >= BoardSize) board.Indexes.push_back(ranked[place]);
    }
    return board;
}

void HandleLeaderboards(Call& call, RPC::Social::GetLeaderboards& request) {
    std::vector<RPC::Social::SocialUserInfo> generated = GeneratedPlayers(call.content);
    std::vector<RPC::Social::SocialUserInfo> players = RealPlayers(call.db);
    const auto own =
        std::ranges::find(players, call.uid, [](const auto& user) -> const std::string& { return user.Uid; });
    const std::string country = own == players.end() ? "" : std::string(own->Country);

    if (HasAny(request.Categories, RPC::Social::LeaderboardCategory::LeaderboardCategoryGlobal)) {
        request.Users = players;
        request.Users.insert(request.Users.end(), generated.begin(), generated.end());
        const auto isGenerated = [&](const RPC::Social::SocialUserInfo& user) {
            return std::ranges::any_of(generated, [&](const auto& npc) { return npc.Uid == user.Uid; });
        };
        request.LeaderboardWorldData = Board(request.Users, call.uid, [](const auto&) { return true; });
        request.LeaderboardCountryData = Board(request.Users, call.uid, [&](const RPC::Social::SocialUserInfo& user) {
            return isGenerated(user) || user.Country == country;
        });
    }
    if (HasAny(request.Categories, RPC::Social::LeaderboardCategory::LeaderboardCategoryWeekly)) {
        // The tournament's own submissions and the score the client reports are one record, so that a board read
        // right after a submission ranks it.
        const std::string season = WeeklySeason(request, call.now);
        call.db.Run(
            "INSERT INTO competition_scores VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET score = "
            "max(score, excluded.score)",
            {WeeklyEventUid, season, WeeklyLeague, call.uid,
             static_cast<int64_t>(std::max(request.LastSubmittedWeeklyScore, 0))});
        for (RPC::Social::SocialUserInfo npc : generated) {
            npc.Trophies = GeneratedWeeklyTrophies(npc.Uid, season, call.now);
            request.WeeklyUsers.push_back(std::move(npc));
        }
        for (const Data& row : call.db.Run("SELECT uid, max(score) AS score FROM competition_scores WHERE event = ?1 "
                                           "AND season = ?2 GROUP BY uid ORDER BY uid",
                                           {WeeklyEventUid, season})) {
            const auto player = std::ranges::find(players, row["uid"].AsString(),
                                                  [](const auto& user) -> const std::string& { return user.Uid; });
            if (player == players.end()) continue;
            RPC::Social::SocialUserInfo weekly = *player;
            weekly.Trophies = static_cast<int>(row["score"].AsInt());
            request.WeeklyUsers.push_back(std::move(weekly));
        }
        request.LeaderboardWeeklyWorldData = Board(request.WeeklyUsers, call.uid, [](const auto&) { return true; });
    }
}

/// The most rows that a form board answers, and the places shown on each side of the player's own.
constexpr int64_t MostFormRows = 100;
constexpr int64_t PlacesAround = 5;

/// The players that `member` admits, best first, each with its place on that board.
Data::List FormBoard(const std::vector<RPC::Social::SocialUserInfo>& pool,
                     const std::function<bool(const RPC::Social::SocialUserInfo&)>& member) {
    std::vector<const RPC::Social::SocialUserInfo*> ranked;
    for (const RPC::Social::SocialUserInfo& user : pool) {
        if (member(user)) ranked.push_back(&user);
    }
    std::ranges::stable_sort(ranked, std::greater{},
                             [](const RPC::Social::SocialUserInfo* user) { return user->Trophies; });
    Data::List rows;
    for (const RPC::Social::SocialUserInfo* user : ranked) {
        rows.push_back(Data::Map{{"uid", std::string(user->Uid)},
                                 {"name", std::string(user->Name)},
                                 {"avatar", std::string(user->Avatar)},
                                 {"country", std::string(user->Country)},
                                 {"trophies", int64_t(user->Trophies)},
                                 {"rank", int64_t(rows.size()) + 1}});
    }
    return rows;
}

Data::List Slice(const Data::List& rows, int64_t first, int64_t count) {
    first = std::clamp<int64_t>(first, 0, std::ssize(rows));
    const int64_t last = std::clamp<int64_t>(first + count, first, std::ssize(rows));
    return Data::List(rows.begin() + first, rows.begin() + last);
}

int64_t PlaceOf(const Data::List& rows, const std::string& uid) {
    const auto own = std::ranges::find_if(rows, [&](const Data& row) { return row["uid"].AsString() == uid; });
    return own == rows.end() ? -1 : own - rows.begin();
}

/// Everyone of the server and the generated players.
std::vector<RPC::Social::SocialUserInfo> EveryPlayer(const Call& call) {
    std::vector<RPC::Social::SocialUserInfo> players = RealPlayers(call.db);
    std::ranges::move(GeneratedPlayers(call.content), std::back_inserter(players));
    return players;
}

Data SaveScore(Call& call, const Data& params) {
    const int64_t trophies = params["trophies"].IsInt() ? params["trophies"].AsInt() : -1;
    const int64_t rank = params["rank"].IsInt() ? params["rank"].AsInt() : 0;
    if (trophies < 0 || trophies > std::numeric_limits<int32_t>::max()) throw Refusal("That is no count of trophies");
    call.db.Run(
        "INSERT INTO trophy_scores VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET trophies = ?2, rank = ?3, "
        "time = ?4",
        {call.uid, trophies, rank, call.now});
    return Data::Map{{"trophies", trophies}};
}

Data GetScores(Call& call, const Data& params) {
    const int64_t most = params["max_results"].IsInt() ? params["max_results"].AsInt() : MostFormRows;
    return Slice(FormBoard(EveryPlayer(call), [](const auto&) { return true; }), 0,
                 std::clamp<int64_t>(most, 0, MostFormRows));
}

Data GetUserRankScores(Call& call, const Data&) {
    const Data::List rows = FormBoard(EveryPlayer(call), [](const auto&) { return true; });
    const int64_t own = PlaceOf(rows, call.uid);
    return own < 0 ? Data::List() : Slice(rows, own - PlacesAround, 2 * PlacesAround + 1);
}

Data GetUserCountryScores(Call& call, const Data&) {
    const std::string country = ProfileOf(call.db, call.uid).GetOr("country");
    return Slice(FormBoard(RealPlayers(call.db),
                           [&](const RPC::Social::SocialUserInfo& user) { return user.Country == country; }),
                 0, MostFormRows);
}

Data GetUserFriendsScores(Call& call, const Data&) {
    OrderedSet<std::string> friends{call.uid};
    for (const Data& row : call.db.Run("SELECT friend_uid FROM friends WHERE uid = ?1", {call.uid}))
        friends.insert(row["friend_uid"].AsString());
    return Slice(FormBoard(RealPlayers(call.db),
                           [&](const RPC::Social::SocialUserInfo& user) { return friends.contains(user.Uid); }),
                 0, MostFormRows);
}

Data GetUserScore(Call& call, const Data&) {
    const Data::List rows = FormBoard(EveryPlayer(call), [](const auto&) { return true; });
    const int64_t own = PlaceOf(rows, call.uid);
    return own < 0 ? Data() : rows[own];
}

}  // namespace

void AddLeaderboardHandlers(Handlers& handlers) {
    handlers.Add(HandleLeaderboards);
    handlers.methods["leaderboard.saveScore"] = SaveScore;
    handlers.methods["leaderboard.getScores"] = GetScores;
    handlers.methods["leaderboard.getUserRankScores"] = GetUserRankScores;
    handlers.methods["leaderboard.getUserCountryScores"] = GetUserCountryScores;
    handlers.methods["leaderboard.getUserFriendsScores"] = GetUserFriendsScores;
    handlers.methods["leaderboard.getUserScore"] = GetUserScore;
}

}  // namespace QFN::Server
