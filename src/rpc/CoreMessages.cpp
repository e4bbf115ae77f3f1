/*
 * Gives the field numbers of the login, session, save, sync, configuration and notification
 * messages, and of two small messages from other namespaces. Each command extends CommandBase,
 * which adds the id, the creation time and the verdict, and is listed there under its class
 * number. Within a table, the number shows the direction: below 100 the client fills the field,
 * from 100 up the server does.
 */
#include "rpc/CoreMessages.h"

#include "codec/Table.h"

namespace RPC::Core {

// The client's Uid is field 1 and the server's CurrentUid is field 100, so the reply can name a
// user without overwriting the one that was sent.
QFN_FIELDS(Login, Extends<Command::CommandBase>(), (1, Uid), (2, FbId), (3, NotificationId), (4, AppleId),
           (5, AppleIdToken), (6, LineId), (7, LineToken), (8, GoogleId), (9, GoogleToken), (10, SaveProof),
           (100, CurrentUid), (101, SavedGame), (102, DisableLocalSave), (103, InstallDate), (104, Wallet),
           (105, SleptTime), (106, SessionId), (107, CurrentTrivia), (108, ResetTrivia), (109, ProfileData),
           (110, SaveGameCreationTimeStamp), (111, VIPCoinsValidation), (112, ShouldForceSyncUp),
           (113, JoinedRaceEventsData), (114, TeamData));
QFN_FIELDS(Resume, Extends<Command::CommandBase>(), (1, NotificationId), (100, SessionId), (101, Error),
           (102, CurrentTrivia), (103, ResetTrivia));
QFN_FIELDS(Logout, Extends<Command::CommandBase>(), (1, SessionId));
// No fields of its own: the class number and the base fields are the whole message.
QFN_FIELDS(LeavingApp, Extends<Command::CommandBase>());
QFN_FIELDS(CheckForRestart, Extends<Command::CommandBase>(), (100, ForceRestart));
// The client's save number and creation time are 2 and 3; the server's updated ones come back
// apart from them, as 103 and 102.
QFN_FIELDS(SaveGame, Extends<Command::CommandBase>(), (1, Data), (2, SaveNumber), (3, ClientSaveGameCreationTimeStamp),
           (4, IntentionalForceSave), (100, ServerData), (101, UserProfile), (102, UpdatedSaveCreationTimestamp),
           (103, UpdatedSaveNumber));
QFN_FIELDS(LoadAppleData, Extends<Command::CommandBase>(), (1, AppleId), (100, AppleIdToken), (101, AppleGivenName),
           (102, AppleFamilyName), (103, AppleEmail));
// The mirror of LoadAppleData: the token and names that the server fills there, from 100 up, are
// sent by the client here, so they take numbers 2 to 5.
QFN_FIELDS(SaveAppleData, Extends<Command::CommandBase>(), (1, AppleId), (2, AppleIdToken), (3, AppleGivenName),
           (4, AppleFamilyName), (5, AppleEmail));
// With no field from 100 up, its outcome comes back only in ResponseStatus.
QFN_FIELDS(SyncSaveGame, Extends<Command::CommandBase>(), (1, Data), (2, UserId), (3, FacebookId), (4, OldUserId));
QFN_FIELDS(SyncRemote, Extends<Command::CommandBase>(), (1, UserId), (2, FacebookId), (3, AppleId), (4, LineId),
           (5, GoogleId), (100, UserProfile), (101, SavedGame), (102, RemoteUserId), (103, SaveCreationTimestamp),
           (104, ShouldForceSyncUp));
QFN_FIELDS(Configs, Extends<Command::CommandBase>(), (1, ClientConfigs), (2, OnlyRequested), (100, ConfigsResponse),
           (101, UserExists));
QFN_FIELDS(FetchAdminGifts, Extends<Command::CommandBase>(), (100, AdminGifts));
// Not a command: it has no base and no class number, and its Id is its own field.
QFN_FIELDS(NotificationData, (1, Id), (2, Time), (3, ParamsConfigBased), (4, CustomTitle), (5, CustomSubtitle),
           (6, CustomMessage), (7, CustomIcon), (8, CustomAction), (9, CustomActionParams));
QFN_FIELDS(ScheduleNotifications, Extends<Command::CommandBase>(), (1, Notifications));

}  // namespace RPC::Core

namespace RPC::Stealing {

QFN_FIELDS(ClientIssue, Extends<Command::CommandBase>(), (1, Message));

}  // namespace RPC::Stealing

namespace RPC::Chat {

QFN_FIELDS(ChatLoginChallenge, Extends<Command::CommandBase>(), (1, Uuid));

}  // namespace RPC::Chat
