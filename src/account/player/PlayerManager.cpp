/*
 * Gives access to the account's player and ties saving, the current location and the session
 * commands to it. InitializeByContext must run first, since it creates the saver, and Init then
 * supplies the location and wallet managers and opens the way for saving. A save passes through
 * the saver, which has a callback to put the wallet's amounts into the record. Location lookups
 * fall back to the last unlocked one when the saved uid is empty or unknown.
 */
#include "account/player/PlayerManager.h"

#include "account/level/ILocationProgress.h"
#include "account/level/Level.h"
#include "account/login/AccountAnalyticsReporter.h"
#include "account/login/IAccountManager.h"
#include "account/player/SkillEstimate.h"
#include "config/IConfig.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "core/screens/IScreensManager.h"
#include "currency/IPlayerWallet.h"
#include "log/BDebug.h"
#include "match3/assist/AssistParams.h"
#include "net/IRpcComm.h"
#include "net/commands/CoreCommands.h"

namespace QFN {

// The saver's callbacks capture this object and use the stored context, so both must outlive the
// saver.
void PlayerManager::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_account);
    _saver.emplace(context, [this] { PrepareForSaving(); });
    _saver->RestartDemanded.Add(this, [this] { _context->Resolve<IScreensManager>().RequestRestart(); });
}

void PlayerManager::Init(ILocationProgress& locationManager, IPlayerWallet& walletManager) {
    _locationManager = &locationManager;
    _walletManager = &walletManager;
    _initialized = true;
}

bool PlayerManager::HasPlayer() const { return _account && _account->LocalPlayer(); }

// The reference belongs to the account manager's current player, so ask again rather than keep it.
// Code that may run before the saved game is read should check HasPlayer first, as this throws.
IPlayer& PlayerManager::Player() const {
    if (!HasPlayer()) throw std::logic_error("There is no player until the start-up has read the saved game");
    return *_account->LocalPlayer();
}

// Handed to the saver as its callback. Without a wallet manager it logs an error and leaves the
// record's amounts alone.
void PlayerManager::PrepareForSaving() {
    if (!_walletManager) return BDebug::LogError(LogCat::General, "Couldn't save wallet, IWalletBalance is null");
    _walletManager->SaveWallet();
}

// Does nothing before Init or without a player, so early callers need no check.
void PlayerManager::Save(bool force) {
    if (_initialized && HasPlayer()) _saver->Save(force);
}

// The event is raised only after SaveSync has returned, and Save raises none. If there is nothing
// to save yet, listeners hear nothing.
void PlayerManager::SaveNow(bool force) {
    if (!_initialized || !HasPlayer()) return;
    _saver->SaveSync(force);
    _context->Resolve<IEventDispatcher>().TriggerEvent(OnSyncSavedEvent());
}

void PlayerManager::ReplaceRecord(PBGame::PBPlayer record) {
    Player().ReplaceRecord(std::move(record));
    // The managers must let go of the old record first, or the wallet would write its old amounts into the new one.
    _account->ProfileUpdated(Player());
    SaveSync();
}

// The notification's id is read once for the command and again in the reply handler, which is also
// where the notification is consumed. It is therefore still open while the command is under way.
void PlayerManager::ResumeAppFromBackground(std::function<void()> callback) {
    const auto notifications = _context->TryResolve<INotificationManager>();
    PBString openId = std::nullopt;
    if (notifications) openId = notifications->GetAppOpenNotificationId();
    RpcCommands::Send<ResumeCommand>(openId).Then(this, [this, notifications, callback = std::move(callback)] {
        std::string id, type;
        if (notifications) {
            // Id and type are copied before the notification is consumed, because the report below
            // still needs them. The caller's callback comes last.
            id = notifications->GetAppOpenNotificationId();
            type = notifications->GetAppOpenNotificationType();
            notifications->ConsumeOpenNotification();
        }
        AccountAnalyticsReporter::ReportResume(*_account, notifications, id, type);
        if (callback) callback();
    });
}

void PlayerManager::RestartApp() {
    // Taken before Logout, so that the command names the session as it was while still logged in.
    const PBString sessionId = _context->Resolve<IRpcComm>().GetSessionId();
    _account->Logout();
    RpcCommands::Send<LogoutCommand>(sessionId);
}

// Empty until Init has supplied the location manager.
std::string PlayerManager::LastUnlockedLocationUid() const {
    return _locationManager ? _locationManager->GetLastUnlockedLocation() : "";
}

std::shared_ptr<ILocation> PlayerManager::Find(std::string_view locationUid) const {
    if (_locationManager) return _locationManager->GetLocationByUid(locationUid);
    BDebug::LogError(LogCat::General, "Location manager is also null");
    return nullptr;
}

// Not a plain getter: an empty uid is filled with the last unlocked one in the player's record, so
// the next save stores it. Without a player it gives an empty string and changes nothing.
std::string PlayerManager::CurrentLocationUid() {
    if (!HasPlayer()) return "";
    PBString& uid = Player().CurrentLocationUid();
    if (uid.empty()) uid = LastUnlockedLocationUid();
    return uid;
}

// Unlike CurrentLocationUid, this throws without a player. The result can still be null if the
// last unlocked location isn't found either.
std::shared_ptr<ILocation> PlayerManager::CurrentLocation() {
    if (Player().CurrentLocationUid().empty()) {
        BDebug::LogError(LogCat::General, "CurrentLocationUid is null or empty, setting to last unlocked {}",
                         CurrentLocationUid());
    }
    // An unknown uid is not replaced in the record; only the returned location falls back, so the
    // error is logged again on the next call.
    if (auto location = Find(CurrentLocationUid())) return location;
    BDebug::LogError(LogCat::General,
                     "CurrentLocation is null or empty, setting to last unlocked {} CurrentLocationUid: {}",
                     LastUnlockedLocationUid(), CurrentLocationUid());
    return LastUnlockedLocation();
}

// An empty uid is logged but still stored, and the next CurrentLocationUid call replaces it with
// the last unlocked one. The message must come before the assignment, as it prints the old uid.
void PlayerManager::SetCurrentLocation(std::string_view locationUid) {
    PBString& uid = Player().CurrentLocationUid();
    if (locationUid.empty()) {
        BDebug::LogError(LogCat::General,
                         "Setting null or empty location instead of {} which is not supposed to happen",
                         std::string_view(uid));
    }
    uid = locationUid;
}

// Only levels whose target win rate is below the configured threshold move the skill estimate:
// with a threshold of 0.5, a level at 0.4 counts and one at 0.5 does not. Without the config
// nothing is updated.
void PlayerManager::OnLevelEnded(const Level& level, LevelOutcome outcome, int movesLeft, int plus5MovesUsed,
                                 const Match3::AssistParams& assistParams) {
    const auto skill = _context->Resolve<IConfig>().TryGetDefaultFromDictionary<FBConfig::PlayerSkillConfig>();
    if (skill && level.TargetWinRate < skill.WinRateThreshold())
        SkillEstimate::Update(
            Player().PlayerDO(), skill,
            {outcome, movesLeft, plus5MovesUsed, assistParams.Aim.OriginalAimAtWinningLevel, assistParams.WinValue});
}

}  // namespace QFN
