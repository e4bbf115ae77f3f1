/*
 * Runs the tip jar from the pick to the payout. The state is not stored but worked out from the
 * uid and time in the saved game against the clock, so a jar goes on filling while the game is
 * closed. Picking writes those two values; collecting rolls a reward, shows it, and on the popup's
 * callback clears the pick, pays and offers the jars again. Level and screen events feed the badge
 * and the count of levels, and two priority handlers ask the manager whether to announce a full
 * jar or the store.
 */
#include "economy/store/offers/TipJar.h"

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "config/IConfig.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/routines/Rx.h"
#include "economy/popups/RewardPopups.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/IStoreBadges.h"
#include "economy/store/offers/TipJarViews.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "saved_game/WorldRecords.h"
#include "ui/framework/modals/IModalsManager.h"
#include "util/SystemRandom.h"

namespace QFN {

// Splits the comma-separated icon names and trims the spaces around each. "a, b" gives "a" and
// "b", "a,,b" keeps an empty name in the middle, and a comma at the very end adds nothing. The
// config must not be null.
TipJar::TipJar(std::shared_ptr<const PBConfig::TipJarConfig> config) : _config(std::move(config)) {
    std::string_view icons = _config->AdditionalRewardIcons;
    while (!icons.empty()) {
        const size_t comma = icons.find(',');
        std::string_view piece = icons.substr(0, comma);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        _additionalRewardIcons.emplace_back(piece);
        // The last piece has no comma after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (comma == std::string_view::npos) break;
        icons.remove_prefix(comma + 1);
    }
}

// A range of 50 to 80 reads "50+", and an empty range reads "0+".
std::string TipJar::MainRewardNumberText() const {
    return fmt::format("{}+", MainRewardRange().empty() ? 0 : MainRewardRange().front());
}

// A jar is locked only when its level has a saved state with no stage won. With no lock level, or
// no progress service, it is open.
bool TipJar::IsLocked(ILocationProgress* cities) const {
    if (LockLevelUid().empty() || !cities) return false;
    const auto state = cities->GetLevelState(LockLevelUid());
    return state && state->StagesWon() == 0;
}

void TipJarManager::InitializeByContext(IContext& context) {
    _modalsBuilder = context.Link<IModalsBuilder>();
    _walletManager = context.Link<WalletManager>();
    _walletDisplay = context.TryResolve<IUIWalletManager>();
    _locationManager = context.Link<ILocationProgress>();
    _playerManager = context.Link<IPlayerManager>();
    _accountManager = context.Link<IAccountManager>();
    _timeManager = context.Link<TimeManager>();
    _config = context.Link<IConfig>();
    _notifiers = context.Link<IStoreBadges>();
    _modalsManager = context.Link<IModalsManager>();
    _screensManager = context.Link<IScreensManager>();
    // Each handler is removed before it is added, so a second initialization doesn't leave it
    // registered twice.
    _screensManager->OnScreenChanged.Remove(this, &TipJarManager::ScreenChangedHandler);
    _screensManager->OnScreenChanged.Add(this, &TipJarManager::ScreenChangedHandler);
    FollowConfig(*_config, this, &TipJarManager::InitTipJars);
    if (_locationManager) {
        _locationManager->LevelPassed.Remove(this, &TipJarManager::LocationManagerOnLevelPassed);
        _locationManager->LevelPassed.Add(this, &TipJarManager::LocationManagerOnLevelPassed);
    }
}

// The event is reached through the class and not through one config object, so the handler has to
// be taken off before this service goes away.
void TipJarManager::ReleaseByContext(IContext&) { IConfig::OnConfigUpdated.Remove(this, &TipJarManager::InitTipJars); }

// Rebuilds the list, which invalidates pointers and references to its jars, such as the one
// GetCurrentJarState hands out.
void TipJarManager::InitTipJars(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<PBConfig::TipJarConfig>()) return;
    // Tested before the list is cleared, so a config without jars logs an error and leaves the
    // former list in use.
    if (!config.HasConfig(ConfigUtils::GetKey<PBConfig::TipJarConfig>()))
        return BDebug::LogError(LogCat::General, "Missing Tip Jar Config");
    _orderedTipJars.clear();
    for (const auto& [uid, record] : config.Get<PBConfig::TipJarConfig>()) _orderedTipJars.emplace_back(record);
    std::ranges::stable_sort(_orderedTipJars, {}, &TipJar::Order);
}

double TipJarManager::Now() const { return _timeManager ? _timeManager->CurrentTimeStamp() : 0; }

// A jar picked at 1000 that takes 2 hours is full at 1000 + 7200 = 8200. It is in progress up to
// and including 8200 and ready after it. The jar pointer is set for these two states and null for
// Unselected.
TipJarState TipJarManager::GetCurrentJarState(const TipJar** jar) const {
    if (jar) *jar = nullptr;
    if (!_playerManager) return TipJarState::Unselected;
    Player& player = _playerManager->Player();
    const std::string uid = player.LastSelectedTipJar();
    // A saved uid that the config no longer holds counts as no pick, so the player can choose
    // again instead of being stuck with it. The saved value itself is left alone.
    if (uid.empty() || !_config || !_config->Get<PBConfig::TipJarConfig>().contains(uid))
        return TipJarState::Unselected;
    const auto found = std::ranges::find(_orderedTipJars, uid, &TipJar::Uid);
    if (found == _orderedTipJars.end()) return TipJarState::Unselected;
    if (jar) *jar = &*found;
    const double full = player.LastSelectedTipJarTimestamp() + found->HoursDuration() * 3600.0;
    return full < Now() ? TipJarState::ReadyToClaim : TipJarState::InProgress;
}

// In seconds, and 0 when no jar is picked or the jar is already full.
double TipJarManager::GetRemainingTime() const {
    const TipJar* jar = nullptr;
    if (GetCurrentJarState(&jar) != TipJarState::InProgress || !jar) return 0;
    return _playerManager->Player().LastSelectedTipJarTimestamp() + jar->HoursDuration() * 3600.0 - Now();
}

// The saved uid as it stands, or empty without a player manager. Unlike GetCurrentJarState it
// doesn't check that the config still has the jar.
std::string TipJarManager::GetCurrentJarType() const {
    return _playerManager ? std::string(_playerManager->Player().LastSelectedTipJar()) : "";
}

// Rolls anew on each call, so a caller has to keep one result for both showing and paying.
RewardMap TipJarManager::RollContents(const TipJar& jar) const {
    static std::mt19937 random(std::random_device{}());
    RewardMap reward;
    const auto& range = jar.MainRewardRange();
    // An empty range gives 0, a single value is paid exactly, and a second value below the first
    // is raised to it, because the distribution needs its bounds in order. 50 and 80 give any
    // amount from 50 to 80, both included.
    const int least = range.empty() ? 0 : range[0], most = range.size() < 2 ? least : std::max(range[1], least);
    reward[jar.MainRewardCurrency()] = std::uniform_int_distribution(least, most)(random);
    if (std::uniform_real_distribution(0.0f, 1.0f)(random) <= jar.AdditionalRewardChance() &&
        !jar.AdditionalRewards().empty()) {
        float total = 0;
        for (const auto& extra : jar.AdditionalRewards()) total += extra.Weight;
        // A weighted pick: with weights 1 and 3 the roll lies between 0 and 4. A roll of 2.5 drops
        // to 1.5 after the first and to -1.5 after the second, so the second is taken.
        float left = std::uniform_real_distribution(0.0f, total)(random);
        for (const auto& extra : jar.AdditionalRewards()) {
            left -= extra.Weight;
            if (left > 0) continue;
            // The main currency keeps its own amount: an extra reward only adds uids.
            for (const auto& [uid, amount] : extra.Reward)
                if (!reward.contains(uid)) reward[uid] = amount;
            // Leaves the loop over the extra rewards, so at most one of them is added.
            break;
        }
    }
    return reward;
}

// Branches on the state: with no jar picked it opens the choice, a filling jar does nothing, and a
// full one is rolled and shown. The saved pick stays until the popup's callback runs.
bool TipJarManager::DoTipJarAction(ShowMode showMode) {
    // The setting is stored the other way round: 0 means on, and the toggle writes -1 for off.
    _shouldAutoPickUpWhenJarIsReady = System<Settings>().GetInt(TIP_JAR_AUTO_PICK_UP_IDENTIFIER) == 0;
    const TipJar* jar = nullptr;
    const TipJarState state = GetCurrentJarState(&jar);
    if (state == TipJarState::Unselected) {
        ShowTipJarSelectModal(ModalsTags::Iap);
        return true;
    }
    if (!jar) {
        BDebug::LogError(LogCat::General, "Null tip jar when non unselected state!");
        return false;
    }
    if (state == TipJarState::InProgress || !_modalsBuilder) return false;

    // Rolled once, and used for both the popup and the transaction, so the player is paid exactly
    // what was shown.
    const RewardMap reward = RollContents(*jar);
    const Transaction transaction =
        Transaction()
            .Earn(reward)
            .SetAnalyticsData("tip_jar", jar->Uid(),
                              _accountManager ? _accountManager->Profile().HighestPassedLevelId() : std::string())
            .AddTag(TransactionTag::TipJar);
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    // Nothing has been paid or cleared yet, so the jar stays full and can be tried again, with a
    // new roll.
    if (!popup) return false;
    popup->SetupInitialParams({.RewardDict = reward,
                               .HeaderTextLocKey = TIP_JAR_REWARD_TITLE,
                               .TitleTextLocKey = TIP_JAR_REWARD_SUBTITLE,
                               .RewardViewOverride = RewardViewOverride{.Icon = jar->Thumbnail()}},
                              Bind(this, [this, transaction] {
                                  // Cleared before the badge is refreshed and the jars are shown
                                  // again, since both depend on the state that is read from this
                                  // uid. The transaction was captured by value, so it no longer
                                  // needs the jar.
                                  _playerManager->Player().LastSelectedTipJar() = "";
                                  if (_walletManager)
                                      _walletManager->TransactionController().MakeTransaction(transaction);
                                  if (_walletDisplay)
                                      _walletDisplay->VisualizeAllTransactionsWithTag(TransactionTag::TipJar);
                                  UpdateNotifier();
                                  ShowTipJarSelectModal(ModalsTags::Iap);
                              }));
    popup->ShowModal(showMode, ModalsTags::Iap);
    return true;
}

// False for an empty list, so without jars there is no idle badge and no level is counted.
bool TipJarManager::AnyUnlocked() const {
    return std::ranges::any_of(_orderedTipJars, [this](const TipJar& jar) { return !jar.IsLocked(_locationManager); });
}

// Marks the jars as seen for this session, which ends both the idle badge and the forced opening
// of the store.
void TipJarManager::ShowTipJarSelectModal(std::string tag) {
    _usedJarsBeforeInThisSession = true;
    if (std::exchange(_firstTimeInSession, false)) UpdateNotifier();
    std::ranges::stable_sort(_orderedTipJars, [this](const TipJar& a, const TipJar& b) {
        const bool lockedA = a.IsLocked(_locationManager), lockedB = b.IsLocked(_locationManager);
        // When just one of the two is locked, the open one goes first. Orders 1 (locked), 2 and 3
        // become 2, 3, 1. The sort moves the jars inside the vector, so pointers taken earlier may
        // now lead to another jar.
        if (lockedA != lockedB) return !lockedA;
        return a.Order() < b.Order();
    });
    if (!_modalsBuilder) return;
    const auto popup = _modalsBuilder->CreateModalView<TipJarController>(ModalsType::TipJarModal);
    if (!popup) return;
    popup->Setup(_orderedTipJars, Bind(this, [this](const TipJar& jar) { TipJarSelectedHandler(jar); }), this);
    // Closing the choice leads to the store's featured page whether or not a jar was picked. Only
    // a jar that is now filling also clears the badge and starts the wait.
    popup->SetupOneTimeCloseAction(Bind(this, [this] {
        if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
            store->Show(StoreCategory::Featured, false, ShowMode::Delayed, ModalsTags::Iap);
        if (GetCurrentJarState() == TipJarState::InProgress) {
            if (_notifiers) _notifiers->SetTipJarBadge(false);
            SetupWaitForInProgressToFinish();
        }
    }));
    popup->ShowModal(ShowMode::Delayed, std::move(tag));
}

void TipJarManager::TipJarSelectedHandler(const TipJar& jar) {
    UpdateNotifier();
    Analytics::LogEvent(TipJarEngagementEvent(jar.Uid()));
    Player& player = _playerManager->Player();
    // The uid and the time have to be written before the timer below is set, because
    // GetRemainingTime reads them both.
    player.LastSelectedTipJar() = jar.Uid();
    player.LastSelectedTipJarTimestamp() = Now();
    _justSelected = true;
    // The 2 extra seconds put the refresh past the moment of filling, as a jar still counts as in
    // progress at that exact second. A jar of 4 hours is looked at after 14402 seconds.
    Rx::Invoke(this, static_cast<float>(GetRemainingTime() + 2), &TipJarManager::UpdateNotifier);
}

void TipJarManager::ShowRewardModal() {
    PurchasePath::Start("tip_jar_reward");
    DoTipJarAction(ShowMode::Delayed);
}

void TipJarManager::OpenStoreModal() {
    PurchasePath::Start("tip_jar");
    if (_modalsBuilder)
        if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store))
            store->Show(StoreCategory::Featured, false, ShowMode::Delayed, ModalsTags::Iap);
    // Starts the count again, so the store is not forced open at each following check but only
    // after ten more levels.
    _levelsClearedOnSession = 0;
}

// A full jar is announced only while automatic pick-up is on and no other modal is queued. Without
// a modals manager it is not announced.
bool TipJarManager::ShouldShowCollectAnnouncement() const {
    return GetCurrentJarState() == TipJarState::ReadyToClaim && _shouldAutoPickUpWhenJarIsReady && _modalsManager &&
           !_modalsManager->HasModalInQueue();
}

bool TipJarManager::ShouldShowStoreAnnouncement() const {
    return GetCurrentJarState() == TipJarState::Unselected && ShouldForciblyShowStoreModal();
}

// Opening the jar choice once turns this off for the life of the manager, however many levels
// follow.
bool TipJarManager::ShouldForciblyShowStoreModal() const {
    return !_usedJarsBeforeInThisSession && _levelsClearedOnSession >= LEVELS_ENDED_TO_FORCIBLY_SHOW_STORE_MODAL;
}

void TipJarManager::ToggleAutoPickUpWhenJarIsReady() {
    _shouldAutoPickUpWhenJarIsReady = !_shouldAutoPickUpWhenJarIsReady;
    // Saved in the form that DoTipJarAction reads back; otherwise its next call would undo the
    // toggle.
    System<Settings>().SetInt(TIP_JAR_AUTO_PICK_UP_IDENTIFIER, _shouldAutoPickUpWhenJarIsReady ? 0 : -1);
}

void TipJarManager::UpdateNotifier() {
    if (!_locationManager || !_notifiers) return;
    const TipJarState state = GetCurrentJarState();
    // The idle jar's badge stays until the jars have been looked at: clearing it at the next screen change would take
    // one off the menu's badge between the globe and the map with nothing seen.
    _notifiers->SetTipJarBadge(state == TipJarState::ReadyToClaim ||
                               (state == TipJarState::Unselected && _firstTimeInSession && AnyUnlocked()));
}

void TipJarManager::SetupWaitForInProgressToFinish() {
    // Rounds to the nearest second and adds one, so the wait ends after the jar is full: 10.4
    // seconds left wait 11, and 10.6 wait 12.
    StartRoutine(this, WaitForInProgressToFinish(std::nearbyint(GetRemainingTime()) + 1));
}

Routine TipJarManager::WaitForInProgressToFinish(double seconds) {
    co_await Seconds(seconds);
    UpdateNotifier();
}

void TipJarManager::LocationManagerOnLevelPassed(const std::shared_ptr<PBGame::LevelState>&, bool, bool) {
    // Levels passed while all jars are locked don't count, so the store isn't forced open for jars
    // that the player can't pick.
    if (AnyUnlocked()) ++_levelsClearedOnSession;
}

TipJarModalCollectPriorityHandler::TipJarModalCollectPriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _tipJar(context.Link<TipJarManager>()) {}

// The first visit to a screen in a session is passed over, and the manager is asked only after
// that.
bool TipJarModalCollectPriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _tipJar && !IsFirstVisitInThisSession(currentScreen) && _tipJar->ShouldShowCollectAnnouncement();
}

// Finishes as soon as the modal has been requested and doesn't wait for the player to close it.
Routine TipJarModalCollectPriorityHandler::Show() {
    _tipJar->ShowRewardModal();
    co_return;
}

TipJarModalOpenStorePriorityHandler::TipJarModalOpenStorePriorityHandler(IContext& context)
    : ModalPriorityHandlerBase(context), _tipJar(context.Link<TipJarManager>()) {}

// Can't hold together with the collect handler: this one needs no jar picked, and that one a full
// jar.
bool TipJarModalOpenStorePriorityHandler::ShouldShow(ScreenType currentScreen) {
    return _tipJar && !IsFirstVisitInThisSession(currentScreen) && _tipJar->ShouldShowStoreAnnouncement();
}

// Opening the store also resets the manager's level count, which makes ShouldShow false again.
Routine TipJarModalOpenStorePriorityHandler::Show() {
    _tipJar->OpenStoreModal();
    co_return;
}

}  // namespace QFN
