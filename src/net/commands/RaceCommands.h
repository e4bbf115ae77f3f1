// The commands of races. The message of each is an IRaceResponse.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/RaceMessages.h"

namespace QFN {

// The fields listed after the message type are the ones that the caller fills, in this order: the
// event, then the stage.
class JoinRaceCommand
    : public RpcCommand<RPC::Social::JoinRace, &RPC::Social::JoinRace::EventUid, &RPC::Social::JoinRace::StageUid> {};

// The score stands between the two uids here, so the stage comes third and not second as in the
// other race commands.
class SubmitRaceScoreCommand
    : public RpcCommand<RPC::Social::SubmitRaceScore, &RPC::Social::SubmitRaceScore::EventUid,
                        &RPC::Social::SubmitRaceScore::Score, &RPC::Social::SubmitRaceScore::StageUid> {};

class FetchRaceStateCommand : public RpcCommand<RPC::Social::FetchRaceState, &RPC::Social::FetchRaceState::EventUid,
                                                &RPC::Social::FetchRaceState::StageUid> {};

class LeaveRaceCommand
    : public RpcCommand<RPC::Social::LeaveRace, &RPC::Social::LeaveRace::EventUid, &RPC::Social::LeaveRace::StageUid> {
};

}  // namespace QFN
