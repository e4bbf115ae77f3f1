// The live events: a player enters each event's draw once, and competes in the table of his league for each season
// of a competition, against the other players of this server and generated players.
#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/EventRecords.h"
#include "config_records/SocialRecords.h"
#include "rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// The generated players of each league table.
constexpr int GeneratedPerTable = 19;
constexpr std::string_view LeagueNames[] = {"Stone", "Bronze", "Silver", "Golden", "Fire"};

bool HasEntered(const Call& call, std::string_view eventUid) {
    return !call.db.Run("SELECT 1 FROM lottery_entries WHERE uid = ?1 AND event = ?2", {call.uid, eventUid}).empty();
}

void HandleParticipation(Call& call, RPC::Social::GetLotteryParticipation& question) {
    question.HasParticipated = HasEntered(call, question.EventId);
}

/// Only an event of the served configs has a draw; entering twice changes nothing.
void HandleEntry(Call& call, RPC::Social::ParticipateInLottery& entry) {
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::GameEventConfig>()).value_or(Bytes());
    if (entry.EventId.empty() || !Codec::Decode<PBConfig::GameEventConfigDict>(file).GetOr(entry.EventId))
        throw Refusal("No such event has a lottery");
    call.db.Run("INSERT OR IGNORE INTO lottery_entries VALUES (?1, ?2, ?3)", {call.uid, entry.EventId, call.now});
}

/// A generated player's score in a season: a few points a day, fewer in the lower leagues. It grows over the last
/// week before the season's end and then stays, so that no one loses points and an ended table never changes.
int GeneratedScore(std::string_view uid, const RPC::Social::EventLeaderboardFields& table, int64_t now,
                   int leagueIndex) {
    constexpr int64_t Day = 24 * 3600;
    constexpr int64_t Week = 7 * Day;
    const auto hash = std::hash<std::string>{}(
        fmt::format("{}:{}:{}:{}", uid, table.EventId, table.LocalEndDateOfLastStarted, table.CurrentLeague));
    const int daily = static_cast<int>(hash % 12) + 2 * leagueIndex;
    const int64_t end = SeasonEnd(table.LocalEndDateOfLastStarted).value_or(now);
    // A late starter joins the last days; everyone has played at least one day.
    const int64_t played = std::clamp(now - (end - Week) - static_cast<int64_t>(hash % 7) * Day / 4, Day, Week);
    return static_cast<int>(daily * played / Day);
}

std::vector<RPC::Social::PlayerEventLeaderboardDto> GeneratedPlayers(const Call& call,
                                                                     const RPC::Social::EventLeaderboardFields& table,
                                                                     int leagueIndex) {
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::FakeUsersConfig>()).value_or(Bytes());
    const auto cast =
        file.empty() ? PBConfig::FakeUsersConfigDict() : Codec::Decode<PBConfig::FakeUsersConfigDict>(file);
    std::vector<RPC::Social::PlayerEventLeaderboardDto> players;
    for (const auto& [uid, member] : cast) {
        if (std::ssize(players) == GeneratedPerTable) break;
        if (member->NameLoc.empty()) continue;
        RPC::Social::PlayerEventLeaderboardDto dto;
        dto.Uid = uid;
        const std::string_view name = member->NameLoc;
        dto.Name = std::string(PBConfig::FakeUsersConfig::WithoutPrefix(name));
        dto.AvatarUrl = member->AvatarUrl;
        dto.Score = GeneratedScore(uid, table, call.now, leagueIndex);
        dto.League = table.CurrentLeague;
        players.push_back(std::move(dto));
    }
    return players;
}

/// The table of the asker's league in this season, best first; his own row when he has submitted.
void AnswerTable(Call& call, RPC::Social::EventLeaderboardFields& table) {
    const auto league = std::ranges::find(LeagueNames, std::string_view(table.CurrentLeague));
    if (table.EventId.empty() || league == std::end(LeagueNames)) throw Refusal("No such competition table");
    const int leagueIndex = static_cast<int>(league - std::begin(LeagueNames));
    std::vector<RPC::Social::PlayerEventLeaderboardDto> rows = GeneratedPlayers(call, table, leagueIndex);
    for (const Data& row : call.db.Run("SELECT uid, score FROM competition_scores WHERE event = ?1 AND season = ?2 AND "
                                       "league = ?3",
                                       {table.EventId, table.LocalEndDateOfLastStarted, table.CurrentLeague})) {
        RPC::Social::PlayerEventLeaderboardDto dto;
        dto.Uid = row["uid"].AsString();
        const auto profile = ProfileOf(call.db, dto.Uid);
        dto.Name = ShownNameOf(profile);
        dto.AvatarUrl = profile.GetOr("avatar");
        dto.Country = profile.GetOr("country");
        dto.Score = static_cast<int>(row["score"].AsInt());
        dto.League = table.CurrentLeague;
        if (dto.Uid == call.uid) table.OwnDto = dto;
        rows.push_back(std::move(dto));
    }
    std::ranges::stable_sort(rows, std::ranges::greater(), &RPC::Social::PlayerEventLeaderboardDto::Score);
    table.Dtos = std::move(rows);
    table.League = table.CurrentLeague;
    table.CutIndex = -1;
    table.CutSize = 0;
    table.FireLeagueTotalCount = static_cast<int>(table.Dtos.size());
}

void HandleCompetitionTable(Call& call, RPC::Social::GameEventGetLeaderboard& table) { AnswerTable(call, table); }

/// Keeps the better of the submitted and the held score.
void HandleCompetitionSubmit(Call& call, RPC::Social::GameEventSubmitScore& submit) {
    if (submit.UnsubmittedScore < 0) throw Refusal("A score is never negative");
    if (!submit.EventId.empty())
        call.db.Run(
            "INSERT INTO competition_scores VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET score = "
            "max(score, excluded.score)",
            {submit.EventId, submit.LocalEndDateOfLastStarted, submit.CurrentLeague, call.uid,
             static_cast<int64_t>(submit.UnsubmittedScore)});
    AnswerTable(call, submit);
}

/// The moment as a season's end is written, to the minute, so that seasons of whole days and of minutes both compare
/// as text.
std::string SeasonStamp(int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds time{seconds(unixSeconds)};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count());
}

/// The table of the latest season of the league that has ended, best first; none before a season has ended.
void HandleLastTable(Call& call, RPC::Social::GetLastLeaderboard& last) {
    if (last.EventUid.empty()) throw Refusal("No such competition");
    const std::string league = last.League.empty() ? std::string(LeagueNames[0]) : std::string(last.League);
    const auto seasons = call.db.Run(
        "SELECT max(season) AS season FROM competition_scores WHERE event = ?1 AND league = ?2 AND season <= ?3",
        {last.EventUid, league, SeasonStamp(call.now)});
    last.Users.clear();
    if (seasons.empty() || !seasons.front()["season"].IsString()) return;
    RPC::Social::EventLeaderboardFields table;
    table.EventId = last.EventUid;
    table.CurrentLeague = league;
    table.LocalEndDateOfLastStarted = seasons.front()["season"].AsString();
    AnswerTable(call, table);
    last.Users = std::move(table.Dtos);
}

}  // namespace

std::optional<int64_t> SeasonEnd(std::string_view season) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0, hour = 0, minute = 0;
    char tail = 0;
    const std::string text(season);
    const int read = std::sscanf(text.c_str(), "%4d-%2u-%2u-%2u-%2u%c", &y, &m, &d, &hour, &minute, &tail);
    if (read != 3 && read != 5) return std::nullopt;
    if (read == 3 && text.size() != 10) return std::nullopt;
    const year_month_day date{year(y), month(m), day(d)};
    if (!date.ok() || hour > 23 || minute > 59) return std::nullopt;
    return (sys_days(date).time_since_epoch() + hours(hour) + minutes(minute)) / seconds(1);
}

void AddEventHandlers(Handlers& handlers) {
    handlers.Add(HandleLastTable);
    handlers.Add(HandleParticipation);
    handlers.Add(HandleEntry);
    handlers.Add(HandleCompetitionTable);
    handlers.Add(HandleCompetitionSubmit);
}

}  // namespace QFN::Server
