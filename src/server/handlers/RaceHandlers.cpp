// Races against the generated players of the content. A player joins the group of a race's stage; each generated
// player in it runs at its own steady pace and reaches the goal some time after the join, or, in a stage with a round
// of its own, collects at that pace until the round ends. The player's own score is what the device last submitted.
// Leaving ends the entry.
//
// Each race follows its schedule on the server's clock. It takes players while its window is open; the game itself
// stops inviting them a close offset before the end. A group raced to a goal stops when the window ends, and a round
// of collecting closes when the round is over; either keeps its final standings for the race's expiration time, and
// expires after that.
#include <algorithm>

#include "codec/Codec.h"
#include "config_catalog/ConfigKeys.h"
#include "config_records/EventRecords.h"
#include "config_records/SocialRecords.h"
#include "rpc/RaceMessages.h"
#include "server/handlers/Handlers.h"
#include "util/SchedulableConfigUtils.h"

namespace QFN::Server {
namespace {

/// How many generated players race against the player, and how long they take, when the race does not say.
constexpr int DefaultOpponents = 4;
constexpr int DefaultFastestSeconds = 1800;
constexpr int DefaultSlowestSeconds = 7200;

template <class Dict>
Dict Served(const ServedContent& content) {
    using Record = typename Dict::mapped_type::element_type;
    const Bytes file = content.Config(ConfigUtils::GetKey<Record>()).value_or(Bytes());
    return file.empty() ? Dict() : Codec::Decode<Dict>(file);
}

struct Race {
    std::shared_ptr<const PBConfig::RaceGameEventConfig> config;
    std::shared_ptr<const PBConfig::RaceStageConfig> stage;
    std::shared_ptr<const PBConfig::GameEventMetaConfig> meta;
};

/// The races' schedules as of one moment of the server's clock, with the start hour of the content.
class RaceClock : public ISchedulableDataProvider {
public:
    RaceClock(const Race& race, int64_t at) : _meta(race.meta), _at(at) {}

    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override { return FromUnixTimeSecondsUtc(_at); }
    [[nodiscard]] int TotalRelativeDuration() const override { return 0; }
    [[nodiscard]] int GetTotalPrecedingDuration(int) const override { return 0; }
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override {
        if (!_meta || !_meta->RelativeTimelineStart) return MinDateTime;
        const auto& date = *_meta->RelativeTimelineStart;
        return std::chrono::sys_days{std::chrono::year{date.Year} / date.Month / date.Day} +
               std::chrono::hours(_meta->UtcHourToStart);
    }
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override {
        return _meta ? std::pair{_meta->UtcHourToStart, _meta->UtcMinuteToStart} : std::pair{0, 0};
    }

private:
    std::shared_ptr<const PBConfig::GameEventMetaConfig> _meta;
    int64_t _at;
};

/// Whether the race's window is open at `at`, with seconds added to its end.
bool IsOpen(const Race& race, int64_t at, int endOffset = 0) {
    return SchedulableConfigUtils::DoesMyTimeSpanContain(*race.config, RaceClock(race, at), FromUnixTimeSecondsUtc(at),
                                                         0, endOffset);
}

/// The end of the window that was open at `at`.
int64_t WindowEnd(const Race& race, int64_t at) {
    const auto left = SchedulableConfigUtils::GetTimeLeft(*race.config, RaceClock(race, at));
    return at + std::chrono::duration_cast<std::chrono::seconds>(left).count();
}

/// Whether a player may join the race now. The game invites nobody in the race's last close offset, but a player
/// whom it invited just before may still be on the way.
bool TakesPlayers(const Call& call, const Race& race) { return IsOpen(race, call.now); }

/// The status of an entry made at `joinedAt`, and the moment until which its generated players run.
struct EntryTime {
    RPC::Social::ResultRaceStatus status;
    int64_t runsUntil;
};

EntryTime TimeOfEntry(const Call& call, const Race& race, int64_t joinedAt) {
    const int64_t end = WindowEnd(race, joinedAt);
    const int64_t expires = end + race.config->ExpirationTimeInSeconds;
    if (call.now >= expires) return {RPC::Social::ResultRaceStatus::Expired, end};
    if (race.stage->RoundTimeLimit > 0) {
        const int64_t roundEnd = joinedAt + race.stage->RoundTimeLimit;
        return {call.now < roundEnd ? RPC::Social::ResultRaceStatus::Active : RPC::Social::ResultRaceStatus::Closed,
                roundEnd};
    }
    return {call.now < end ? RPC::Social::ResultRaceStatus::Active : RPC::Social::ResultRaceStatus::Stopped, end};
}

/// The status for a player without an entry: open to joins, or over.
RPC::Social::ResultRaceStatus StatusWithoutEntry(const Call& call, const Race& race) {
    return TakesPlayers(call, race) ? RPC::Social::ResultRaceStatus::Active : RPC::Social::ResultRaceStatus::Expired;
}

/// The race and the stage that the request names; a stage of another race is refused.
Race Find(const Call& call, const std::string& eventUid, const std::string& stageUid) {
    const auto races = Served<PBConfig::RaceGameEventConfigDict>(call.content);
    const auto stages = Served<PBConfig::RaceStageConfigDict>(call.content);
    Race race{races.GetOr(eventUid), stages.GetOr(stageUid),
              DefaultRecord(Served<PBConfig::GameEventMetaConfigDict>(call.content))};
    if (!race.config || !race.stage || race.stage->RaceEventUid != eventUid) throw Refusal("No such race");
    return race;
}

uint64_t Hash(std::string_view a, std::string_view b, int64_t c) {
    return std::hash<std::string>{}(fmt::format("{}:{}:{}", a, b, c));
}

/// The generated players of an entry and their scores at `now`: the same for every question about that entry.
std::vector<RPC::Social::RaceEventUserDto> Opponents(const Call& call, const Race& race, int64_t joinedAt,
                                                     int64_t runsUntil) {
    const auto cast = Served<PBConfig::FakeUsersConfigDict>(call.content);
    std::vector<std::pair<uint64_t, std::string>> drawn;
    for (const auto& [uid, member] : cast)
        if (!member->NameLoc.empty()) drawn.emplace_back(Hash(uid, call.uid, joinedAt), uid);
    std::ranges::sort(drawn);
    const int wanted = race.config->BotsPerStage > 0 ? race.config->BotsPerStage : DefaultOpponents;
    drawn.resize(std::min(drawn.size(), static_cast<size_t>(wanted)));

    const int fastest = race.stage->MinBotTimeToReachGoalInSeconds > 0 ? race.stage->MinBotTimeToReachGoalInSeconds
                                                                       : DefaultFastestSeconds;
    const int slowest =
        std::max(fastest, race.stage->MaxBotTimeToReachGoalInSeconds > 0 ? race.stage->MaxBotTimeToReachGoalInSeconds
                                                                         : DefaultSlowestSeconds);
    const int goal = race.stage->ScoreGoal;
    // They stop when the race or the round ends.
    const int64_t elapsed = std::max<int64_t>(0, std::min(call.now, runsUntil) - joinedAt);
    std::vector<RPC::Social::RaceEventUserDto> opponents;
    for (const auto& [hash, uid] : drawn) {
        const auto& member = *cast.at(uid);
        const double seconds = fastest + static_cast<double>(hash % static_cast<uint64_t>(slowest - fastest + 1));
        const std::string_view name = member.NameLoc;
        opponents.push_back({.Uid = uid,
                             .Name = std::string(PBConfig::FakeUsersConfig::WithoutPrefix(name)),
                             .AvatarUrl = member.AvatarUrl,
                             .Country = "",
                             .Score = std::min(goal, static_cast<int>(goal * static_cast<double>(elapsed) / seconds))});
    }
    return opponents;
}

/// The player's entry in that race: when it was made, or none.
std::optional<int64_t> JoinedAt(const Call& call, const Race& race) {
    const Database::Row entry =
        call.db.First("SELECT joined_at FROM race_entries WHERE uid = ?1 AND event = ?2 AND stage = ?3",
                      {call.uid, race.config->Uid, race.stage->Uid});
    if (entry["joined_at"].IsNull()) return std::nullopt;
    return entry["joined_at"].AsInt();
}

/// Fills the reply with the player's entry in that race, or with none.
void Answer(const Call& call, const Race& race, RPC::Social::IRaceResponse& reply) {
    const Database::Row entry =
        call.db.First("SELECT score, joined_at FROM race_entries WHERE uid = ?1 AND event = ?2 AND stage = ?3",
                      {call.uid, race.config->Uid, race.stage->Uid});
    reply.Joined = !entry["joined_at"].IsNull();
    reply.OpponentsStates.clear();
    reply.OwnScore = 0;
    reply.JoinTimestamp = 0;
    if (!reply.Joined) {
        reply.ResultRaceStatus = StatusWithoutEntry(call, race);
        return;
    }
    const int64_t joinedAt = entry["joined_at"].AsInt();
    const EntryTime time = TimeOfEntry(call, race, joinedAt);
    reply.ResultRaceStatus = time.status;
    reply.OwnScore = static_cast<int>(entry["score"].AsInt());
    reply.JoinTimestamp = static_cast<int>(joinedAt);
    reply.OpponentsStates = Opponents(call, race, joinedAt, time.runsUntil);
}

/// A race whose window has closed answers as it stands, and the player stays out.
void HandleJoin(Call& call, RPC::Social::JoinRace& join) {
    const Race race = Find(call, join.EventUid, join.StageUid);
    if (TakesPlayers(call, race)) {
        call.db.Run("DELETE FROM race_entries WHERE uid = ?1 AND event = ?2", {call.uid, join.EventUid});
        call.db.Run("INSERT INTO race_entries VALUES (?1, ?2, ?3, 0, ?4)",
                    {call.uid, join.EventUid, join.StageUid, call.now});
    }
    Answer(call, race, join);
}

void HandleFetch(Call& call, RPC::Social::FetchRaceState& fetch) {
    Answer(call, Find(call, fetch.EventUid, fetch.StageUid), fetch);
}

/// The device sends the whole score; it stays within the stage's goal, and counts only while the race runs.
void HandleSubmit(Call& call, RPC::Social::SubmitRaceScore& submit) {
    const Race race = Find(call, submit.EventUid, submit.StageUid);
    const std::optional<int64_t> joinedAt = JoinedAt(call, race);
    if (joinedAt && TimeOfEntry(call, race, *joinedAt).status == RPC::Social::ResultRaceStatus::Active) {
        const int score = std::clamp(submit.Score, 0, std::max(0, race.stage->ScoreGoal));
        call.db.Run("UPDATE race_entries SET score = ?4 WHERE uid = ?1 AND event = ?2 AND stage = ?3",
                    {call.uid, submit.EventUid, submit.StageUid, int64_t{score}});
    }
    Answer(call, race, submit);
}

void HandleLeave(Call& call, RPC::Social::LeaveRace& leave) {
    const Race race = Find(call, leave.EventUid, leave.StageUid);
    call.db.Run("DELETE FROM race_entries WHERE uid = ?1 AND event = ?2", {call.uid, leave.EventUid});
    Answer(call, race, leave);
}

}  // namespace

std::vector<RPC::Social::RaceRemoteDataDto> JoinedRacesOf(const Call& call) {
    std::vector<RPC::Social::RaceRemoteDataDto> joined;
    for (const Data& entry :
         call.db.Run("SELECT event, stage FROM race_entries WHERE uid = ?1 ORDER BY event", {call.uid})) {
        const std::string event = entry["event"].AsString();
        try {
            RPC::Social::RaceRemoteDataDto dto;
            dto.Uid = event;
            Answer(call, Find(call, event, entry["stage"].AsString()), dto);
            joined.push_back(std::move(dto));
        } catch (const Refusal&) {
            // A race that the content no longer has is not told.
        }
    }
    return joined;
}

void AddRaceHandlers(Handlers& handlers) {
    handlers.Add(HandleJoin);
    handlers.Add(HandleFetch);
    handlers.Add(HandleSubmit);
    handlers.Add(HandleLeave);
}

}  // namespace QFN::Server
