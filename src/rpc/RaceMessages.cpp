/*
 * Binds the race structs to the field numbers under which the codec writes and reads them. In the
 * four commands, what the game sends is numbered from 1 and the `IRaceResponse` members from 100,
 * though not in one common order.
 */
#include "rpc/RaceMessages.h"

#include "codec/Table.h"

namespace RPC::Social {

QFN_FIELDS(RaceEventUserDto, (1, Uid), (2, Name), (3, AvatarUrl), (4, Country), (5, Score));
QFN_FIELDS(RaceRemoteDataDto, (1, ResultRaceStatus), (2, Joined), (3, OpponentsStates), (4, OwnScore), (5, Uid),
           (6, JoinTimestamp));
QFN_FIELDS(JoinRace, Extends<Command::CommandBase>(), (1, EventUid), (2, StageUid), (100, ResultRaceStatus),
           (101, Joined), (102, OpponentsStates), (103, OwnScore), (104, JoinTimestamp));
QFN_FIELDS(SubmitRaceScore, Extends<Command::CommandBase>(), (1, EventUid), (2, Score), (3, StageUid),
           (100, ResultRaceStatus), (101, Joined), (102, OpponentsStates), (103, OwnScore), (104, JoinTimestamp));
// `Joined` is 103 here, after the opponents (101) and the own score (102); in the other three
// commands it is 101.
QFN_FIELDS(FetchRaceState, Extends<Command::CommandBase>(), (1, EventUid), (2, StageUid), (100, ResultRaceStatus),
           (101, OpponentsStates), (102, OwnScore), (103, Joined), (104, JoinTimestamp));
QFN_FIELDS(LeaveRace, Extends<Command::CommandBase>(), (1, EventUid), (2, StageUid), (100, ResultRaceStatus),
           (101, Joined), (102, OpponentsStates), (103, OwnScore), (104, JoinTimestamp));

}  // namespace RPC::Social
