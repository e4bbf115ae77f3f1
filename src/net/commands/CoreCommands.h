// The commands of the session, the saved game, the configs and the small services around them.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/CoreMessages.h"

namespace QFN {

class LoginCommand
    : public RpcCommand<RPC::Core::Login, &RPC::Core::Login::Uid, &RPC::Core::Login::FbId, &RPC::Core::Login::AppleId,
                        &RPC::Core::Login::AppleIdToken, &RPC::Core::Login::LineId, &RPC::Core::Login::LineToken,
                        &RPC::Core::Login::GoogleId, &RPC::Core::Login::GoogleToken> {
public:
    using RpcCommand::Parse;
    /// With the saved game that the device holds, for a server that has not taken the device's key for the player.
    void Parse(PBString uid, PBString fbId, PBString appleId, PBString appleIdToken, PBString lineId,
               PBString lineToken, PBString googleId, PBString googleToken, Bytes saveProof) {
        RpcCommand::Parse(std::move(uid), std::move(fbId), std::move(appleId), std::move(appleIdToken),
                          std::move(lineId), std::move(lineToken), std::move(googleId), std::move(googleToken));
        Dto.SaveProof = std::move(saveProof);
    }
};

/// Hands the daily trivia of the reply to the account manager, or none when there is no connection.
class ResumeCommand : public RpcCommand<RPC::Core::Resume, &RPC::Core::Resume::NotificationId> {
    void OnSuccess() override;
    void OnNoInternet() override;
};

class LogoutCommand : public RpcCommand<RPC::Core::Logout, &RPC::Core::Logout::SessionId> {};

class LeavingAppCommand : public RpcCommand<RPC::Core::LeavingApp> {};

class CheckForRestartCommand : public RpcCommand<RPC::Core::CheckForRestart> {};

class ChatLoginChallengeCommand
    : public RpcCommand<RPC::Chat::ChatLoginChallenge, &RPC::Chat::ChatLoginChallenge::Uuid> {};

/// A save that is still queued when the next is sent never leaves, and completes with the status of that one.
class SaveGameCommandV2
    : public RpcCommand<RPC::Core::SaveGame, &RPC::Core::SaveGame::Data, &RPC::Core::SaveGame::SaveNumber,
                        &RPC::Core::SaveGame::ClientSaveGameCreationTimeStamp,
                        &RPC::Core::SaveGame::IntentionalForceSave> {
public:
    [[nodiscard]] bool SupersedesQueued() const override { return true; }
};

class LoadAppleDataCommand : public RpcCommand<RPC::Core::LoadAppleData, &RPC::Core::LoadAppleData::AppleId> {};

class SaveAppleDataCommand
    : public RpcCommand<RPC::Core::SaveAppleData, &RPC::Core::SaveAppleData::AppleId,
                        &RPC::Core::SaveAppleData::AppleIdToken, &RPC::Core::SaveAppleData::AppleGivenName,
                        &RPC::Core::SaveAppleData::AppleFamilyName, &RPC::Core::SaveAppleData::AppleEmail> {};

/// However it ends, the config loader hears of it: the start-up may be waiting for an answer, even an empty one.
class LoadConfigsCommand : public RpcCommand<RPC::Core::Configs, &RPC::Core::Configs::ClientConfigs> {
public:
    LoadConfigsCommand() { Dto.OnlyRequested = true; }

private:
    void OnSuccess() override { Announce(Dto.ConfigsResponse); }
    void OnNoInternet() override { Announce(Dto.ConfigsResponse); }
    void OnFailure() override { Announce({}); }
    void Announce(const ConfigsAnswer& configs);
};

class FetchAdminGiftsCommand : public RpcCommand<RPC::Core::FetchAdminGifts> {};

class ScheduleNotificationsCommand
    : public RpcCommand<RPC::Core::ScheduleNotifications, &RPC::Core::ScheduleNotifications::Notifications> {};

class ClientIssueCommand : public RpcCommand<RPC::Stealing::ClientIssue, &RPC::Stealing::ClientIssue::Message> {};

}  // namespace QFN
