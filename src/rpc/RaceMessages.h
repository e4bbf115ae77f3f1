// The messages of races. Every reply carries the whole state of the race.
#pragma once

#include "rpc/CommandBase.h"

namespace RPC::Social {

QFN_ENUM(ResultRaceStatus, int, Unknown, Active, Closed, Stopped, Expired);

struct RaceEventUserDto {
    QFN::PBString Uid;
    QFN::PBString Name;
    QFN::PBString AvatarUrl;
    QFN::PBString Country;
    int Score = 0;
};
QFN_RECORD(RaceEventUserDto);

/// A race as the server sees it, whichever message brought it. The player is not among the opponents.
struct IRaceResponse {
    enum ResultRaceStatus ResultRaceStatus {};
    bool Joined = false;
    std::vector<RaceEventUserDto> OpponentsStates;
    int OwnScore = 0;
    int JoinTimestamp = 0;
};

/// A joined race in the login reply; `Uid` is that of its config.
struct RaceRemoteDataDto : IRaceResponse {
    QFN::PBString Uid;
};
QFN_RECORD(RaceRemoteDataDto);

struct JoinRace : Command::CommandBase, IRaceResponse {
    QFN::PBString EventUid;
    QFN::PBString StageUid;
};
QFN_RECORD(JoinRace);

/// `Score` is the whole score, not its change.
struct SubmitRaceScore : Command::CommandBase, IRaceResponse {
    QFN::PBString EventUid;
    int Score = 0;
    QFN::PBString StageUid;
};
QFN_RECORD(SubmitRaceScore);

struct FetchRaceState : Command::CommandBase, IRaceResponse {
    QFN::PBString EventUid;
    QFN::PBString StageUid;
};
QFN_RECORD(FetchRaceState);

struct LeaveRace : Command::CommandBase, IRaceResponse {
    QFN::PBString EventUid;
    QFN::PBString StageUid;
};
QFN_RECORD(LeaveRace);

}  // namespace RPC::Social
