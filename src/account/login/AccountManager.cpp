#include "account/login/AccountManager.h"

#include "account/login/DailyTriviaServerData.h"
#include "account/login/IProgressLostMessage.h"

#include "account/cloud/FirebaseAuthenticateWrapper.h"
#include "account/cloud/LocalCloudService.h"
#include "account/login/AccountAnalyticsReporter.h"
#include "account/login/LoginAnswer.h"
#include "account/login/LoginCommands.h"
#include "account/login/TeamTexts.h"
#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/OwedGifts.h"
#include "account/profile/ProfileManager.h"
#include "account/profile/ProfileUpdater.h"
#include "account/save/LocalGameSave.h"
#include "account/signin/AppleSignInManager.h"
#include "account/signin/FacebookManager.h"
#include "account/signin/GoogleSignInManager.h"
#include "account/signin/LineSignInManager.h"
#include "base/StackTrace.h"
#include "config/IConfig.h"
#include "config/IConfigsLoader.h"
#include "core/analytics/Analytics.h"
#include "core/commands/CommandQueues.h"
#include "core/commands/SmallCommands.h"
#include "core/context/AppInterfaces.h"
#include "core/device/MultiDevice.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/notifications/INotificationManager.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/TimeManager.h"
#include "net/commands/CoreCommands.h"
#include "saved_game/GameSerializer.h"
#include "saved_game/ProgressMerge.h"

namespace QFN {
namespace {

SaveGameChoiceReport::Progress ForReport(const std::optional<PlayerProgress>& found) {
    const PlayerProgress progress = found.value_or(PlayerProgress());
    return {progress.Stars, progress.MaxCity, progress.MaxLevel};
}

PBString AbsentIfEmpty(const std::string& text) { return text.empty() ? PBString() : PBString(text); }

}  // namespace

AccountManager::AccountManager() { _current = this; }

AccountManager::~AccountManager() = default;

Path AccountManager::OfflineProfilePath() { return System<FileSystem>().PersistentFolder() / "facebook.json"; }

Routine AccountManager::Init(IContext& context) {
    _context = &context;
    context.Inject(_profileManager, _events);
    // Every change of the user id follows a login that the server answered and took the device's key for. One that
    // differs from the id it last took was written by hand: the game stays the player that it can prove.
    if (const std::string proven = MultiDevice::GetProvenUserId();
        !proven.empty() && proven != MultiDevice::GetUserId()) {
        BDebug::LogWarning(LogCat::General, "The stored user id {} was never proven on this device; it plays on as {}",
                           MultiDevice::GetUserId(), proven);
        MultiDevice::SetUserId(proven);
    }
    _profile.SetUid(MultiDevice::GetUserId());

    AddProvider(std::make_shared<FacebookManager>(context));
    AddProvider(std::make_shared<AppleSignInManager>(context));
    AddProvider(std::make_shared<LineSignInManager>(context));
    AddProvider(std::make_shared<GoogleSignInManager>(context));

    _profileUpdater = std::make_unique<ProfileUpdater>(context, *this);
    _profileUpdater->MonitorDataUpdated();
    _cloud = std::make_unique<FirebaseAuthenticateWrapper>(*this, [] { return std::make_unique<LocalCloudService>(); });

    LocalGameSave::Loaded loaded = LocalGameSave::Load();
    _localPlayer = std::make_shared<Player>(std::move(loaded.player));
    _localPlayerLoadError = std::move(loaded.error);
    _lostLocalProgress = loaded.lost;

    _events->Unsubscribe(this);
    _events->AddListener<ForceSyncEvent>(this, &AccountManager::HandleForceSyncEvent);
    co_await LoadOfflineInfo();
}

void AccountManager::AddProvider(std::shared_ptr<PlatformManager> provider) {
    const AccountType type = provider->AccountType();
    _providers[type] = std::move(provider);
}

void AccountManager::Update() {
    for (const auto& [type, provider] : _providers) provider->Update();
}

void AccountManager::OnMessage(const IGameMessage& message) {
    if (const auto* own = dynamic_cast<const AccountManagerMessage*>(&message)) own->Apply(*this);
}

void AccountManager::StoreOfflineInfo() { ProfileFile::WriteLater(OfflineProfilePath(), _profile.SerializeOffline()); }

Promise<> AccountManager::LoadOfflineInfo() {
    const auto read = [&files = System<FileSystem>(), path = OfflineProfilePath()] {
        return ProfileFile::Read(files, path);
    };
    return RunTask(read, Lane::Files).Then(this, [this](const std::optional<Data::Map>& record) {
        if (record) _profileManager->DeserializeProfile(_profile, *record);
        // The file is written after the id changes, so it may name none or the one before.
        _profile.SetUid(MultiDevice::GetUserId());
    });
}

void AccountManager::SendLoginCommand(bool applyChangesImmediately, std::function<void(bool)> callback) {
    std::string uid = _profile.Uid();
    if (uid.empty()) {
        CrashLoggerService::Log("User uid is empty before start Login command");
        uid = MultiDevice::GetUserId();
    }
    const auto id = [this](AccountType type) {
        return _providers.contains(type) ? AbsentIfEmpty(GetPlatformUserId(type)) : PBString();
    };
    const auto token = [this](AccountType type) {
        return _providers.contains(type) ? AbsentIfEmpty(GetPlatformAccessToken(type)) : PBString();
    };
    // A server that has not taken the device's key for the player, as after the upgrade that brought the keys, is
    // shown the game that the device holds of them, which proves the player to it.
    Bytes proof;
    if (MultiDevice::GetProvenUserId() != uid) proof = LocalGameSave::StoredGameOf(uid).value_or(Bytes());
    using enum AccountType;
    RpcCommands::Send<LoginCommand>(uid, id(Facebook), id(Apple), token(Apple), id(Line), token(Line), id(Google),
                                    token(Google), std::move(proof))
        .Then(this, [this, uid, applyChangesImmediately, callback = std::move(callback)](const auto& login) {
            if (login->IsSuccess()) OnLoginAnswered(uid, login, applyChangesImmediately);
            if (login->ResponseStatus().ErrorCode == RPC::Command::ServerError::ServerErrorAuthFailed)
                OnLoginRefused(uid);
            TellIfProgressLost();
            if (callback) callback(login->IsSuccess());
        });
}

void AccountManager::OnLoginAnswered(const std::string& localUid, const std::shared_ptr<LoginCommand>& login,
                                     bool applyChangesImmediately) {
    if (const std::string error = std::exchange(_localPlayerLoadError, {}); !error.empty()) {
        RpcCommands::Send<ClientIssueCommand>(error + " for local uid " + localUid + " and server uid " +
                                              login->Dto.CurrentUid);
    }
    auto& clock = _context->Resolve<TimeManager>();
    const auto told = static_cast<double>(login->ResponseStatus().ServerTime);
    if (!login->IsConfirmed()) return clock.MoveForwardTo(told);
    // The server took the device's key for the player that it answered as.
    MultiDevice::SetProvenUserId(login->Dto.CurrentUid);
    ParsePlayerLoginDataOnSuccess(localUid, login, applyChangesImmediately);
    clock.SetLastServerTimeStamp(told);
}

void AccountManager::ParsePlayerLoginDataOnSuccess(const std::string& localUid,
                                                   const std::shared_ptr<LoginCommand>& login,
                                                   bool applyChangesImmediately) {
    const RPC::Core::Login& answer = login->Dto;
    const std::shared_ptr<Player> serverPlayer = LoginAnswer::CreatePlayer(answer);
    const bool wasCorrected = LoginAnswer::UpdateLocalPlayerWithServerData(*_localPlayer, answer);

    const auto cities = _context->Resolve<IConfig>().Get<FBConfig::LocationConfig>();
    const auto local = LoginAnswer::TryGetPlayerProgress(_localPlayer->PlayerDO(), cities);
    const auto remote =
        serverPlayer ? LoginAnswer::TryGetPlayerProgress(serverPlayer->PlayerDO(), cities) : std::nullopt;
    // No progress is less than any. Not even a forced sync gives up the device's game for none at all. Once this
    // device has taken the forced game, the server goes on forcing it until a save of the device's reaches it: the
    // game played since on top of it then weighs as any other, or a restart or a login while offline would lose it.
    // A login that the server answers without forcing tells that the forced game has given way, even when the answer to
    // the save that ended it was lost: a later forced game is taken again, and no save claims to answer it before that.
    if (!answer.ShouldForceSyncUp) LocalGameSave::NoteForcedSaveTaken({});
    const bool isForced = answer.ShouldForceSyncUp && !LocalGameSave::HasTakenForcedSave(answer.CurrentUid);
    const bool useRemote = serverPlayer && (isForced || remote > local);
    // The server's game may come from another device of the account: what it credited or still owes, and this game
    // never heard of, this game owes now.
    if (!useRemote && serverPlayer && OwedGifts::TakeOverUnknown(serverPlayer->PlayerDO(), _localPlayer->PlayerDO()))
        _context->Resolve<IPlayerManager>().SaveSync();
    // Two games of one account merge their progress; a sign-in that leads to another player takes that player's game.
    const bool isOwnGame = localUid == answer.CurrentUid;
    // A game of fewer stars may still hold what this one lacks, a level won on the other device: the device's game
    // then stays and takes that on top.
    const bool keepsLocal = !useRemote && serverPlayer && isOwnGame &&
                            ProgressMerge::Adds(_localPlayer->PlayerDO(), serverPlayer->PlayerDO());

    const SaveGameChoiceReport report{answer.ShouldForceSyncUp, ForReport(remote), ForReport(local),
                                      applyChangesImmediately,  localUid,          answer.CurrentUid};
    Analytics::InitOnLogin();
    AccountAnalyticsReporter::ReportSaveGameSelected(report, useRemote);

    if (useRemote || keepsLocal) {
        _onScreenChange = {login, serverPlayer, report, isForced || !isOwnGame, keepsLocal};
        if (applyChangesImmediately) ApplyRemoteProgress();
    } else {
        SetTrivia(answer.CurrentTrivia, answer.ResetTrivia);
    }
    if (!RemoteProgressSelected()) {
        UpdateLocalUser(answer.CurrentUid);
        if (wasCorrected) ProfileUpdated(*_localPlayer);
        AfterRemoteSync(answer);
    }
    if (!local && !remote) AccountAnalyticsReporter::ReportSaveGameMissing(report, RemoteProgressSelected());
}

void AccountManager::UpdateUserProfile() {
    if (_current && _current->_onScreenChange) _current->ApplyRemoteProgress();
}

void AccountManager::ApplyRemoteProgress() {
    const RemoteProgress chosen = *std::exchange(_onScreenChange, {});
    const RPC::Core::Login& answer = chosen.login->Dto;
    UpdateLocalUser(answer.CurrentUid);
    _context->Resolve<IPlayerManager>().SetIntentionalForceSave(answer.ShouldForceSyncUp);
    SelectRemoteStorage(WithBetterProgress(chosen));
    SetTrivia(answer.CurrentTrivia, answer.ResetTrivia);
    AccountAnalyticsReporter::ReportSaveGameApplied(chosen.report);
    ProfileUpdated(*_localPlayer);
    AfterRemoteSync(answer);
}

/// Merged as the screen changes, so that what the device's game gained since the login is in it.
std::shared_ptr<Player> AccountManager::WithBetterProgress(const RemoteProgress& chosen) const {
    if (chosen.isTakenWhole || !_localPlayer) return chosen.player;
    if (!chosen.keepsLocal) {
        ProgressMerge::TakeBetter(chosen.player->PlayerDO(), _localPlayer->PlayerDO());
        return chosen.player;
    }
    auto player = std::make_shared<Player>(GameSerializer::Snapshot(_localPlayer->PlayerDO()));
    ProgressMerge::TakeBetter(player->PlayerDO(), chosen.player->PlayerDO());
    return player;
}

void AccountManager::SelectRemoteStorage(std::shared_ptr<Player> player) {
    // What this device's game credited or still owes and the server's game never heard of is owed there.
    if (_localPlayer) OwedGifts::TakeOverUnknown(_localPlayer->PlayerDO(), player->PlayerDO());
    LocalGameSave::Store(GameSerializer::Serialize(player->PlayerDO()));
    _replacedPlayers.push_back(std::exchange(_localPlayer, std::move(player)));
}

void AccountManager::UpdateLocalUser(const std::string& newUserId) {
    if (!newUserId.empty() && newUserId != MultiDevice::GetUserId()) {
        LocalGameSave::ChangeOwner(newUserId);
        _profile = {};
        _profile.SetUid(newUserId);
    }
    Analytics::SetUserId(newUserId);
}

void AccountManager::AfterRemoteSync(const RPC::Core::Login& answer) {
    try {
        TakeProfile(answer);
        if (_context && _joinedRaces)
            if (const auto executor = _context->TryResolve<ICoroutineExecutor>())
                _joinedRaces(*executor, answer.JoinedRaceEventsData);
        PublishProfile();
        // The game that the login settled on takes what the server gave since its last save, whichever device got it.
        if (const auto ledger = _context ? _context->TryResolve<GrantsLedger>() : nullptr) ledger->Fetch();
    } catch (const std::exception& error) {
        // Only the keys: the values are the player's e-mail address and the like.
        BDebug::LogError(
            LogCat::General,
            "Exception: <color=red>{}</color> StackTrace: <color=yellow>{}</color> with while deserializing "
            "profile: <color=green>{}</color>",
            error.what(), CurrentStackTrace(), fmt::to_string(fmt::join(answer.ProfileData | std::views::keys, ", ")));
        throw;
    }
}

void AccountManager::TakeProfile(const RPC::Core::Login& answer) {
    Data::Map record;
    for (const auto& [key, value] : answer.ProfileData) record[key] = value;
    // A player whom the server does not know yet still needs a name and an avatar.
    _profileManager->DeserializeProfile(_profile, record.empty() ? _profile.Serialize() : record);
    if (!record.empty()) MultiDevice::SetCountryCode(_profile.Country());
    _context->Resolve<IPlayerLoginDataReciever>().OnProfileLoaded();
    SetTeamData(answer.TeamData ? std::make_shared<RPC::Teams::TeamData>(*answer.TeamData) : nullptr);
}

void AccountManager::PublishProfile() {
    if (IsAnyPlatformLoggedIn()) {
        for (const AccountType type : AccountTypeExtensions::GetAllActiveTypes()) {
            PlatformManager* provider = TryGetPlatformManager(type);
            if (provider && provider->IsLoggedIn()) provider->TryLoadProfileInfo();
        }
        _profileUpdater->PushUpdatedProfile();
        StoreOfflineInfo();
    }
    SyncFirebaseData();
    if (_context->Resolve<INetworkStatusObserver>().IsNetworkReachable()) _cloud->Authenticate();
}

void AccountManager::OnLoginRefused(const std::string& refusedUid) {
    // The player whom the server last took the key for, else the device's own id, else one that no server knows.
    std::string uid = MultiDevice::GetProvenUserId();
    if (uid.empty() || uid == refusedUid) uid = MultiDevice::GetDeviceId();
    if (uid == refusedUid) uid = Digest::NewUuid();
    BDebug::LogWarning(LogCat::General, "The server does not know this device as the player {}; it plays on as {}",
                       refusedUid, uid);
    // Until the server takes the key for the new id, no id is proven, and none is put back at the next start.
    if (uid != MultiDevice::GetProvenUserId()) MultiDevice::SetProvenUserId("");
    // A local game of the refused player is this device's own, played here: it goes on under the new id. Another
    // player's local game stays theirs, and the restart loads it.
    if (LocalGameSave::IsOwnedBy(refusedUid)) {
        LocalGameSave::ChangeOwner(uid);
    } else {
        MultiDevice::SetUserId(uid);
    }
    _profile.SetUid(uid);
    _context->Resolve<IRestartable>().Restart();
}

void AccountManager::TellIfProgressLost() {
    if (!std::exchange(_lostLocalProgress, false) || RemoteProgressSelected()) return;
    auto& screens = _context->Resolve<IScreensManager>();
    if (!screens.IsTransitionInProgress() && screens.GetCurrentScreenType() != ScreenType::LoadingScreen)
        return ShowProgressLost();
    // Over the first screen: a change of screen closes what it finds open.
    _progressLostUntold = true;
    screens.ScreenCreated.Add(this, [this](ScreenType, IScreensController*) {
        if (std::exchange(_progressLostUntold, false)) ShowProgressLost();
    });
}

void AccountManager::ShowProgressLost() {
    _context->Resolve<IProgressLostMessage>().ShowProgressLost(
        _context->Resolve<ILocalizationManager>().getLocalizedText("PROGRESS_LOST_TEXT"));
}

void AccountManager::HandleForceSyncEvent() {
    _context->Resolve<IConfigsLoader>().SendLoadConfigsCommand();
    SendLoginCommand(false);
}

void AccountManager::LoginMarrick(const std::string& notificationId, const std::string& notificationType) {
    AccountAnalyticsReporter::ReportToAnalytics(*this, _context->TryResolve<INotificationManager>(), notificationId,
                                                notificationType);
    _context->Resolve<IPlayerLoginDataReciever>().ScenePreInstantiate();
    _loggedIn = true;
}

void AccountManager::Logout() {
    if (_events) _events->Unsubscribe(this);
    _loggedIn = false;
}

void AccountManager::SyncFirebaseData() {
    if (_cloud) _cloud->PostData();
}

void AccountManager::SetTrivia(const std::string& currentTrivia, bool resetTrivia) {
    if (const auto trivia = _context ? _context->TryResolve<DailyTriviaServerDataHandler>() : nullptr)
        trivia->SetCurrentTriviaUidFromServer(currentTrivia, resetTrivia);
}

void AccountManager::SetTeamData(std::shared_ptr<RPC::Teams::TeamData> teamData) {
    if (teamData) BoundTeamTexts(*teamData);
    _profile.CurrentTeam = std::move(teamData);
    StoreOfflineInfo();
}

PlatformManager* AccountManager::TryGetPlatformManager(AccountType accountType) const {
    return _providers.GetOr(accountType).get();
}

void AccountManager::LoginPlatformAndRestart(AccountType accountType, SignedIn callback) {
    const CommandPtr chain = LoginChains::CreatePlatformLoginAndRestartCommand(accountType);
    chain->CommandDoneEvent.Add(this, [this, accountType, callback](CommandStatus status, CommandCode) {
        if (status == CommandStatus::Success && callback)
            callback(GetPlatformUserId(accountType), GetPlatformManager(accountType));
    });
    _context->Resolve<ScreenCommandManager>().PushCmd(chain);
}

void AccountManager::LogoutPlatform(AccountType accountType, std::function<void()> callback) {
    GetPlatformManager(accountType).Logout(std::move(callback));
    // This stores the offline profile too.
    _profileManager->UpdateLocalUserProfileIfNeeded();
}

}  // namespace QFN
