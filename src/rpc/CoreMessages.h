// The messages of the session, the saved game, the configs and the small services around them.
#pragma once

#include "config_catalog/ConfigVersionInfo.h"
#include "rpc/CommandBase.h"
#include "rpc/RaceMessages.h"
#include "rpc/TeamMessages.h"
#include "rpc/VIPMessages.h"
#include "saved_game/PBPlayer.h"

namespace RPC::Core {

/// `Wallet` holds bought amounts by currency, and replaces the player's own. `ShouldForceSyncUp` makes the client take
/// `SavedGame` whatever it has itself.
struct Login : Command::CommandBase {
    QFN::PBString Uid;
    QFN::PBString FbId;
    QFN::PBString NotificationId;
    QFN::PBString AppleId;
    QFN::PBString AppleIdToken;
    QFN::PBString LineId;
    QFN::PBString LineToken;
    QFN::PBString GoogleId;
    QFN::PBString GoogleToken;
    /// The saved game as the device holds it, sent while the server has not taken the device's key for the player: the
    /// proof that binds the key of an upgraded game to a player whom the server knew before it asked for keys.
    QFN::Bytes SaveProof;
    QFN::PBString CurrentUid;
    std::optional<PBGame::PBPlayer> SavedGame;
    bool DisableLocalSave = false;
    double InstallDate = 0;
    QFN::OrderedMap<std::string, std::string> Wallet;
    std::int64_t SleptTime = 0;
    QFN::PBString SessionId;
    QFN::PBString CurrentTrivia;
    bool ResetTrivia = false;
    QFN::OrderedMap<std::string, std::string> ProfileData;
    int SaveGameCreationTimeStamp = 0;
    std::optional<VIP::VIPCoinsValidation> VIPCoinsValidation;
    bool ShouldForceSyncUp = false;
    std::vector<Social::RaceRemoteDataDto> JoinedRaceEventsData;
    std::optional<Teams::TeamData> TeamData;
};
QFN_RECORD(Login);

struct Resume : Command::CommandBase {
    QFN::PBString NotificationId;
    QFN::PBString SessionId;
    Command::ResumeError Error{};
    QFN::PBString CurrentTrivia;
    bool ResetTrivia = false;
};
QFN_RECORD(Resume);

struct Logout : Command::CommandBase {
    QFN::PBString SessionId;
};
QFN_RECORD(Logout);

struct LeavingApp : Command::CommandBase {};
QFN_RECORD(LeavingApp);

struct CheckForRestart : Command::CommandBase {
    bool ForceRestart = false;
};
QFN_RECORD(CheckForRestart);

/// `Data` is an encoded PBPlayer. A reply with `ServerData` reports a conflict, which a new login settles.
struct SaveGame : Command::CommandBase {
    QFN::Bytes Data;
    int SaveNumber = 0;
    int ClientSaveGameCreationTimeStamp = 0;
    bool IntentionalForceSave = false;
    std::optional<PBGame::PBPlayer> ServerData;
    QFN::OrderedMap<std::string, std::string> UserProfile;
    int UpdatedSaveCreationTimestamp = 0;
    int UpdatedSaveNumber = 0;
};
QFN_RECORD(SaveGame);

struct LoadAppleData : Command::CommandBase {
    QFN::PBString AppleId;
    QFN::PBString AppleIdToken;
    QFN::PBString AppleGivenName;
    QFN::PBString AppleFamilyName;
    QFN::PBString AppleEmail;
};
QFN_RECORD(LoadAppleData);

struct SaveAppleData : Command::CommandBase {
    QFN::PBString AppleId;
    QFN::PBString AppleIdToken;
    QFN::PBString AppleGivenName;
    QFN::PBString AppleFamilyName;
    QFN::PBString AppleEmail;
};
QFN_RECORD(SaveAppleData);

/// No command sends this message or the next.
struct SyncSaveGame : Command::CommandBase {
    QFN::Bytes Data;
    QFN::PBString UserId;
    QFN::PBString FacebookId;
    QFN::PBString OldUserId;
};
QFN_RECORD(SyncSaveGame);

struct SyncRemote : Command::CommandBase {
    QFN::PBString UserId;
    QFN::PBString FacebookId;
    QFN::PBString AppleId;
    QFN::PBString LineId;
    QFN::PBString GoogleId;
    QFN::OrderedMap<std::string, std::string> UserProfile;
    std::optional<PBGame::PBPlayer> SavedGame;
    QFN::PBString RemoteUserId;
    int SaveCreationTimestamp = 0;
    bool ShouldForceSyncUp = false;
};
QFN_RECORD(SyncRemote);

struct Configs : Command::CommandBase {
    QFN::ConfigHashes ClientConfigs;
    bool OnlyRequested = false;
    QFN::ConfigsAnswer ConfigsResponse;
    bool UserExists = false;
};
QFN_RECORD(Configs);

struct FetchAdminGifts : Command::CommandBase {
    QFN::OrderedMap<std::string, int> AdminGifts;
};
QFN_RECORD(FetchAdminGifts);

/// `Time` is the delay in seconds. With `ParamsConfigBased` the server knows the texts and the action by `Id`.
struct NotificationData {
    QFN::PBString Id;
    std::int64_t Time = 0;
    bool ParamsConfigBased = false;
    QFN::PBString CustomTitle;
    QFN::PBString CustomSubtitle;
    QFN::PBString CustomMessage;
    QFN::PBString CustomIcon;
    QFN::PBString CustomAction;
    QFN::PBString CustomActionParams;
};
QFN_RECORD(NotificationData);

struct ScheduleNotifications : Command::CommandBase {
    std::vector<NotificationData> Notifications;
};
QFN_RECORD(ScheduleNotifications);

}  // namespace RPC::Core

namespace RPC::Stealing {

struct ClientIssue : Command::CommandBase {
    QFN::PBString Message;
};
QFN_RECORD(ClientIssue);

}  // namespace RPC::Stealing

namespace RPC::Chat {

/// `Uuid` is the text of a login QR code.
struct ChatLoginChallenge : Command::CommandBase {
    QFN::PBString Uuid;
};
QFN_RECORD(ChatLoginChallenge);

}  // namespace RPC::Chat
