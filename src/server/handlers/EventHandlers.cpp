// The lottery of the live events: a player enters each event's draw once.
#include "codec/Codec.h"
#include "config/catalog/ConfigKeys.h"
#include "config/pb/EventRecords.h"
#include "net/rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

using RPC::Social::GetLotteryParticipation;
using RPC::Social::ParticipateInLottery;

bool HasEntered(const Call& call, std::string_view eventUid) {
    return !call.db.Run("SELECT 1 FROM lottery_entries WHERE uid = ?1 AND event = ?2", {call.uid, eventUid}).empty();
}

void HandleParticipation(Call& call, GetLotteryParticipation& question) {
    question.HasParticipated = HasEntered(call, question.EventId);
}

/// Only an event of the served configs has a draw; entering twice changes nothing.
void HandleEntry(Call& call, ParticipateInLottery& entry) {
    const Bytes file = call.content.Config(ConfigUtils::GetKey<PBConfig::GameEventConfig>()).value_or(Bytes());
    if (entry.EventId.empty() || !Codec::Decode<PBConfig::GameEventConfigDict>(file).GetOr(entry.EventId))
        throw Refusal("No such event has a lottery");
    call.db.Run("INSERT OR IGNORE INTO lottery_entries VALUES (?1, ?2, ?3)", {call.uid, entry.EventId, call.now});
}

}  // namespace

void AddEventHandlers(Handlers& handlers) {
    handlers.Add(HandleParticipation);
    handlers.Add(HandleEntry);
}

}  // namespace QFN::Server
