// Races against the generated players of the content. A player joins the group of a race's stage; each generated
// player in it runs at its own steady pace and reaches the goal some time after the join, or, in a stage with a round
// of its own, collects at that pace until the round ends. The player's own score is what the device last submitted.
// Leaving ends the entry.
#include <algorithm>

#include "codec/Codec.h"
#include "config/catalog/ConfigKeys.h"
#include "config/pb/EventRecords.h"
#include "config/pb/SocialRecords.h"
#include "net/rpc/RaceMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

using namespace RPC::Social;

constexpr std::string_view NonLocalizedPrefix = "NL_";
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
};

/// The race and the stage that the request names; a stage of another race is refused.
Race Find(const Call& call, const std::string& eventUid, const std::string& stageUid) {
    const auto races = Served<PBConfig::RaceGameEventConfigDict>(call.content);
    const auto stages = Served<PBConfig::RaceStageConfigDict>(call.content);
    Race race{races.GetOr(eventUid), stages.GetOr(stageUid)};
    if (!race.config || !race.stage || race.stage->RaceEventUid != eventUid) throw Refusal("No such race");
    return race;
}

uint64_t Hash(std::string_view a, std::string_view b, int64_t c) {
    return std::hash<std::string>{}(fmt::format("{}:{}:{}", a, b, c));
}

/// The generated players of an entry and their scores at `now`: the same for every question about that entry.
std::vector<RaceEventUserDto> Opponents(const Call& call, const Race& race, int64_t joinedAt) {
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
    // A stage with a round of its own stops its players when the round ends.
    int64_t elapsed = std::max<int64_t>(0, call.now - joinedAt);
    if (race.stage->RoundTimeLimit > 0) elapsed = std::min<int64_t>(elapsed, race.stage->RoundTimeLimit);
    std::vector<RaceEventUserDto> opponents;
    for (const auto& [hash, uid] : drawn) {
        const auto& member = *cast.at(uid);
        const double seconds = fastest + static_cast<double>(hash % static_cast<uint64_t>(slowest - fastest + 1));
        const std::string_view name = member.NameLoc;
        opponents.push_back(
            {.Uid = uid,
             .Name = std::string(name.starts_with(NonLocalizedPrefix) ? name.substr(NonLocalizedPrefix.size()) : name),
             .AvatarUrl = member.AvatarUrl,
             .Country = "",
             .Score = std::min(goal, static_cast<int>(goal * static_cast<double>(elapsed) / seconds))});
    }
    return opponents;
}

/// Fills the reply with the player's entry in that race, or with none.
void Answer(const Call& call, const Race& race, IRaceResponse& reply) {
    const Database::Row entry =
        call.db.First("SELECT score, joined_at FROM race_entries WHERE uid = ?1 AND event = ?2 AND stage = ?3",
                      {call.uid, race.config->Uid, race.stage->Uid});
    reply.ResultRaceStatus = ResultRaceStatus::Active;
    reply.Joined = !entry["joined_at"].IsNull();
    reply.OpponentsStates.clear();
    reply.OwnScore = 0;
    reply.JoinTimestamp = 0;
    if (!reply.Joined) return;
    const int64_t joinedAt = entry["joined_at"].AsInt();
    reply.OwnScore = static_cast<int>(entry["score"].AsInt());
    reply.JoinTimestamp = static_cast<int>(joinedAt);
    reply.OpponentsStates = Opponents(call, race, joinedAt);
}

void HandleJoin(Call& call, JoinRace& join) {
    const Race race = Find(call, join.EventUid, join.StageUid);
    call.db.Run("DELETE FROM race_entries WHERE uid = ?1 AND event = ?2", {call.uid, join.EventUid});
    call.db.Run("INSERT INTO race_entries VALUES (?1, ?2, ?3, 0, ?4)",
                {call.uid, join.EventUid, join.StageUid, call.now});
    Answer(call, race, join);
}

void HandleFetch(Call& call, FetchRaceState& fetch) { Answer(call, Find(call, fetch.EventUid, fetch.StageUid), fetch); }

/// The device sends the whole score; it stays within the stage's goal.
void HandleSubmit(Call& call, SubmitRaceScore& submit) {
    const Race race = Find(call, submit.EventUid, submit.StageUid);
    const int score = std::clamp(submit.Score, 0, std::max(0, race.stage->ScoreGoal));
    call.db.Run("UPDATE race_entries SET score = ?4 WHERE uid = ?1 AND event = ?2 AND stage = ?3",
                {call.uid, submit.EventUid, submit.StageUid, int64_t{score}});
    Answer(call, race, submit);
}

void HandleLeave(Call& call, LeaveRace& leave) {
    const Race race = Find(call, leave.EventUid, leave.StageUid);
    call.db.Run("DELETE FROM race_entries WHERE uid = ?1 AND event = ?2", {call.uid, leave.EventUid});
    Answer(call, race, leave);
}

}  // namespace

void AddRaceHandlers(Handlers& handlers) {
    handlers.Add(HandleJoin);
    handlers.Add(HandleFetch);
    handlers.Add(HandleSubmit);
    handlers.Add(HandleLeave);
}

}  // namespace QFN::Server
