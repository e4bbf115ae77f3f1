#include "net/tester/CommandRegistry.h"

#include "base/TypeName.h"
#include "net/commands/CoreCommands.h"
#include "net/commands/RaceCommands.h"
#include "net/commands/SocialCommands.h"
#include "net/commands/StoreCommands.h"
#include "net/commands/TeamCommands.h"
#include "net/commands/VIPCommands.h"

namespace QFN {
namespace {

template <class... Commands>
CommandRegistry RegistryOf() {
    return {{TypeName<Commands>(), []() -> std::shared_ptr<IRpcCommand> { return std::make_shared<Commands>(); }}...};
}

}  // namespace

const CommandRegistry& AllRpcCommands() {
    static const CommandRegistry registry = RegistryOf<
        LoginCommand, ResumeCommand, LogoutCommand, LeavingAppCommand, CheckForRestartCommand,
        ChatLoginChallengeCommand, SaveGameCommandV2, LoadAppleDataCommand, SaveAppleDataCommand, LoadConfigsCommand,
        FetchAdminGiftsCommand, ScheduleNotificationsCommand, ClientIssueCommand, GetLeaderboardsCommand,
        GetEventLeaderboardCommand, SubmitEventScoreCommand, GetLastLeaderboardCommand, GetLotteryParticipationCommand,
        ParticipateInLotteryCommand, SocialUseLinkCommand, CompleteGameLevelCommand, GetFriendLevelResultsCommand,
        StealCommand, FetchRecentStealsCommand, FetchStealDataCommand, ClaimVIPCoinsForLocationCommand,
        ClaimVIPCoinsForWonderCommand, ExchangeItemForVIPCoinsCommand, JoinRaceCommand, SubmitRaceScoreCommand,
        FetchRaceStateCommand, LeaveRaceCommand, CreateTeamCommand, FetchTeamInfoCommand, JoinTeamCommand,
        KickTeamMemberCommand, LeaveTeamCommand, TopTeamsCommand, SearchTeamsCommand, SendHelpCommand, EditTeamCommand,
        ToggleTeamAdminPrivilegesCommand, RequestJoinTeamCommand, CancelRequestJoinTeamCommand,
        AcceptRequestJoinTeamCommand, PurchaseProductCommand, ConsumePurchaseCommand, FetchPendingPurchasesCommand>();
    return registry;
}

}  // namespace QFN
