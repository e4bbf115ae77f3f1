/*
 * Runs a steal from the hats gathered in levels to the coins paid out, and handles the news of
 * coins that others took from this player. A city's target caps the score; a win that reaches it
 * stores the won coins in the saved steal state, and the pop-up then sends the mascot through
 * Steal, whose reply clears that state. SetupForCity has to come before scoring, and OnLevelStart
 * before a level's score can be rolled back. News takes a second path: a reply that arrives away
 * from the map waits for ProcessOnMapOpen, then HandleRecentSteals charges the wallet and keeps
 * the list to show.
 */
#include "social/stealing/StealingManager.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "hud/ICurrentSideMapEvent.h"
#include "hud/Notifiers.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcCommands.h"
#include "net/commands/SocialCommands.h"
#include "social/generated/FakeUsersManager.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/StealEvents.h"
#include "social/stealing/StealModal.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/actions/SimpleActionController.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "util/ListExtensions.h"

namespace QFN {
namespace {

constexpr auto IntroductionDialogUid = "vadu_travel_monkey_introduction_dialog";
constexpr auto StealModalTag = "Steal";
constexpr auto RegularCurrency = "regular";
/// What the mascot brings back when it had nobody to rob.
constexpr int FactualAmountWithoutTarget = 10;
constexpr float StealWithoutTargetDelay = 0.1f;
// The bound is inclusive: a win at stage 2 can still count as reaching the target, one at stage 3
// cannot.
constexpr int LastStageBeforeComplete = 2;

bool IsSideMapOrMayor(ScreenType screen) {
    return HasAny(screen, ScreenType::SideMapLevelScreen | ScreenType::SideMapScreen | ScreenType::MayorScreen |
                              ScreenType::MayorLevelScreen);
}

}  // namespace

void StealingManager::InitializeByContext(IContext& context) {
    context.Inject(_screensManager, _modalsBuilder, _eventDispatcher, _walletManager, _playerManager, _networkObserver,
                   _lockManager, _screensBuilder, _actions);
    _fakeUsersManager = context.Link<FakeUsersManager>();
    _modalsManager = context.Link<IModalsManager>();
    _sideMapEvent = context.Link<ICurrentSideMapEvent>();
    _localization = context.Link<ILocalizationManager>();
    _notifierAggregator = context.Link<NotifierAggregator>();
    _socialManager = context.Link<ISocialManager>();
    FollowConfig(context.Resolve<IConfig>(), this, &StealingManager::SetupStealsConfig);
    // Removing the handler first keeps a repeated initialization from subscribing it twice.
    _screensManager->OnScreenChanged.Remove(this, &StealingManager::OnScreenChanged);
    _screensManager->OnScreenChanged.Add(this, &StealingManager::OnScreenChanged);
    // The app context may be made after the change to the first screen.
    _lastScreenType = _screensManager->GetCurrentScreenType();
}

// Drops both subscriptions, so neither signal calls into this object after the context is gone.
// The check covers a release with no screens manager injected.
void StealingManager::ReleaseByContext(IContext&) {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &StealingManager::OnScreenChanged);
    IConfig::OnConfigUpdated.Remove(this, &StealingManager::SetupStealsConfig);
}

void StealingManager::SetupStealsConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // An update that leaves the steals section alone keeps the current settings. A new section
    // does not redraw the target of the current city; that happens only in SetupForCity.
    if (!updatedConfigs.Overlaps<PBConfig::StealsConfig>()) return;
    _stealsConfig = config.TryGetDefaultFromDictionary<PBConfig::StealsConfig>();
}

void StealingManager::OnScreenChanged(ScreenType screen, IScreensController*, ViewPresenter*) {
    _lastScreenType = screen;
}

StealStateProxy& StealingManager::State() const { return _playerManager->Player().StealStateProxy(); }

bool StealingManager::IsOnline() const { return _networkObserver && _networkObserver->IsNetworkReachable(); }

bool StealingManager::IsEnvironmentReady() const { return IsOnline() && IsLogicallyReady(); }

// A missing config means not ready, while a missing lock manager means not locked. The network is
// left out here; IsEnvironmentReady adds it.
bool StealingManager::IsLogicallyReady() const {
    if (!_stealsConfig || !_stealsConfig->Enabled) return false;
    return !_lockManager || !_lockManager->IsLocked(MONKEY_LOCK_UID, LockItemType::Social);
}

// Finds the score needed in this city. A target already saved for the city wins over the config,
// so leaving and coming back cannot draw a new number; otherwise one is drawn from the city's
// range, or from the default range when the city has none. With neither a saved target nor a
// usable range, the previous target stays in force.
void StealingManager::SetupForCity(std::string_view cityUid) {
    // Set before any early return, because ResetCurrentVaduTarget later deletes whatever this key
    // names. The upper case makes the key independent of how the uid is cased, as is the range
    // lookup below.
    _lastCityPrefsKey = StealTargetKey + ToUpper(cityUid);
    auto& settings = System<Settings>();
    if (settings.HasKey(_lastCityPrefsKey)) {
        _scoreTarget = settings.GetInt(_lastCityPrefsKey);
        return;
    }
    if (!_stealsConfig) return;
    const PBConfig::CityStealRange* range = nullptr;
    for (const auto& candidate : _stealsConfig->CityStealRanges) {
        if (EqualsIgnoreCase(candidate.City, cityUid)) {
            range = &candidate;
            break;
        }
    }
    if (!range) {
        const auto fallback = std::ranges::find(_stealsConfig->CityStealRanges, std::string_view(DefaultCityRange),
                                                [](const auto& candidate) { return std::string_view(candidate.City); });
        if (fallback == _stealsConfig->CityStealRanges.end()) {
            BDebug::LogError(LogCat::Social, "Cannot find default StealRange");
            return;
        }
        range = &*fallback;
    }
    // A range that holds no number gives its least.
    _scoreTarget = range->Max > range->Min ? Random::Range(range->Min, range->Max) : range->Min;
    // Saved at once, so the number holds over restarts until a win resets it.
    settings.SetInt(_lastCityPrefsKey, _scoreTarget);
}

// Forgets only the saved number. The target in memory stays until the next SetupForCity, which
// then draws a new one.
void StealingManager::ResetCurrentVaduTarget() {
    if (!_lastCityPrefsKey.empty()) System<Settings>().DeleteKey(_lastCityPrefsKey);
}

// The snapshot is what OnLevelFailed returns to: with 7 at the start and 4 gathered in the level,
// a failure takes the score from 11 back to 7.
void StealingManager::OnLevelStart() { _levelScoreSnapshot = ScoreCollected(); }

int StealingManager::ScoreCollected() const { return State().GetScore(); }

// Adds to the score without letting a gain pass the target. With a target of 20 and 18 collected,
// 5 more adds only the 2 that are left, and from 20 on a gain changes nothing.
void StealingManager::AddScore(int score, bool shouldAnimateVadu) {
    const int collected = State().GetScore();
    if (collected + score <= _scoreTarget) {
        State().AddScore(score);
        OnAddScore(score, shouldAnimateVadu);
    } else if (collected < _scoreTarget) {
        // The part that completes the target is reported with the animation on, whatever the
        // caller asked for.
        const int rest = _scoreTarget - collected;
        State().AddScore(rest);
        // The score is shared by the cities while the target is per city, so it can stand above
        // the target. A deduction must still work there: 25 less 3 with a target of 20 gives 22,
        // which neither branch above would accept.
        OnAddScore(rest, true);
    } else if (score < 0 && collected > _scoreTarget) {
        State().AddScore(score);
        OnAddScore(score, false);
    }
}

void StealingManager::OnLevelFailed() { State().SetScore(_levelScoreSnapshot); }

void StealingManager::ProcessOnLevelLose(bool isStartedLevelPlay) {
    if (!isStartedLevelPlay || !_stealsConfig || !_stealsConfig->HatsResetOnLose) return;
    State().ResetScore();
    // The level controller sets the hats back to the snapshot after this, which must not bring them back.
    _levelScoreSnapshot = 0;
}

// Turns a won level into a pending steal and returns whether one was started. The config can grant
// this on every win, regardless of stage and score. A level without regular coins in its reward
// starts nothing and leaves both score and target as they were.
bool StealingManager::ProcessOnLevelWin(const Level& level, int stagePlayed) {
    const bool reached = stagePlayed <= LastStageBeforeComplete && State().ScoreReached(_scoreTarget);
    const bool everyWin = _stealsConfig && _stealsConfig->ActivateOnEveryLevelWin;
    if (!reached && !everyWin) return false;
    const int* coins = level.RewardsDictionary.Find(RegularCurrency);
    if (!coins) {
        BDebug::LogError(LogCat::Match3, "Regular coins not found in the reward for {}", level.LevelUid());
        return false;
    }
    // The amount is stored in the steal state here, and Steal reads it back later as the last won
    // amount.
    State().ActivateAndSetCoins(*coins);
    ResetCurrentVaduTarget();
    return true;
}

bool StealingManager::IsStealingActiveAndHasNonZeroScore() const { return State().IsActiveAndHasNonZeroScore(); }

void StealingManager::TryShowSendVaduModal() {
    if (!State().IsActiveAndHasNonZeroScore()) return;
    // Being offline counts as declining: the callback clears the pending steal and moves on to the
    // next screen.
    if (!IsOnline()) return CloseStealCallback(false);
    ShowSendToStealModal();
}

void StealingManager::ShowSendToStealModal() {
    // Shared by both paths below: opened at once, or after the introduction dialog. If the pop-up
    // cannot be created, the steal ends as declined, so the player still gets to a screen.
    const auto openStealModal = [this] {
        const auto steal = _modalsBuilder->CreateModalView<StealModalController>(ModalsType::Steal);
        if (!steal) return CloseStealCallback(false);
        steal->SetupTarget(std::nullopt, false);
        steal->SetupCloseCallback(Bind(this, &StealingManager::CloseStealCallback));
        steal->ShowModal(ShowMode::Delayed, StealModalTag);
    };
    if (State().NarrativeDialogShown()) return openStealModal();
    _actions->ExecuteAction("ShowDialog", ActionParams{{"dialogUid", IntroductionDialogUid}, {"tag", StealModalTag}})
        .Then(this, [this, openStealModal] {
            // Marked only once the dialog action has finished, so an introduction that was cut
            // short is played again next time.
            State().SetNarrativeDialogShown();
            openStealModal();
        });
}

// Ends the flow and picks the next screen. Only a declined steal is cleared here, because after a
// sent one Steal has already done it when the reply came.
void StealingManager::CloseStealCallback(bool vaduSent) {
    if (!vaduSent) {
        State().ResetScore();
        State().Deactivate();
    }
    AudioProxy::PlaySound("PlayNext");
    const ScreenType current = _screensBuilder->CurrenScreenType();
    // Going back to the side map or the mayor needs both a connection and an event that is still
    // running; otherwise the main map opens. A level screen leads to its map, not back to the
    // level.
    if (IsSideMapOrMayor(current) && IsOnline() && _sideMapEvent->GetCurrentSideMapEvent()) {
        const bool mayor = HasAny(current, ScreenType::MayorScreen | ScreenType::MayorLevelScreen);
        return _screensBuilder->ShowScreen(mayor ? ScreenType::MayorScreen : ScreenType::SideMapScreen);
    }
    _screensBuilder->ShowScreen(ScreenType::MapScreen);
}

// Sends the mascot and returns the reward at once, before the reply; `callback` runs later, when
// the coins may be paid. The pointer refers to a member that the next successful call rewrites, so
// copy it to keep it. With no won amount the result is null and `callback` has already run by
// then.
const StealingManager::RewardDictionary* StealingManager::Steal(const std::optional<std::string>& victimUid,
                                                                bool isRevenge, std::function<void()> callback) {
    const int amount = State().GetLastWonAmount();
    if (amount < 1) {
        if (callback) callback();
        BDebug::LogError(LogCat::Social, "Last won amount is not found, probably failed to parse from level reward");
        return nullptr;
    }
    // The held coins leave the save only in the frame that pays them: a save written while the mascot is away (the
    // game sent to the background, then closed) keeps them for the next steal.
    const auto paid = [this, callback] {
        State().ResetScore();
        State().Deactivate();
        if (callback) callback();
    };
    if (victimUid && !victimUid->empty()) {
        RpcCommands::Send<StealCommand>(*victimUid, amount)
            .Then(this, [this, amount, paid](const std::shared_ptr<StealCommand>& command) {
                // The event goes out before the state is cleared, so its listeners still find the
                // steal active. It carries both numbers, since the victim may lose a different
                // amount from the one the player gets.
                _eventDispatcher->TriggerEvent(
                    StealSuccess{.Amount = amount, .FactualAmount = command->Dto.FactualStolenAmount});
                paid();
            });
    } else {
        BDebug::LogError(LogCat::Social, "Steal target uid is null or empty");
        // The short delay keeps this path asynchronous like the command, so the caller has the
        // returned reward before `callback` runs.
        Rx::Invoke(this, StealWithoutTargetDelay, [this, amount, paid] {
            _eventDispatcher->TriggerEvent(StealSuccess{.Amount = amount, .FactualAmount = FactualAmountWithoutTarget});
            paid();
        });
    }
    // Dropped so that the next FetchStealsData asks the server for victims again instead of
    // offering the list from before this steal.
    _lastFetchedDataDto.reset();
    _tempRewardDictionary.clear();
    // The player gets the full won amount whatever the victim lost: with 50 won and no victim, the
    // event reports 10 lost and the reward is still 50.
    _tempRewardDictionary[RegularCurrency] = amount;
    return &_tempRewardDictionary;
}

void StealingManager::FetchStealsData(
    std::function<void(bool success, std::shared_ptr<PreparedStealData> data)> callback) {
    // With a cached list the callback runs before this method returns, so callers must be ready
    // for both timings.
    if (_lastFetchedDataDto) return callback(true, _lastFetchedDataDto);
    RpcCommands::Send<FetchStealDataCommand>().Then(this, [this, callback](
                                                              const std::shared_ptr<FetchStealDataCommand>& command) {
        if (!command->IsConfirmed()) return callback(false, nullptr);
        try {
            auto data = std::make_shared<PreparedStealData>(command->Dto, _localization.Get());
            data->AddFriends(_socialManager ? _socialManager->TeamMates() : std::vector<RPC::Teams::TeamMemberData>(),
                             _fakeUsersManager.Get());
            // Cached only after the friends were added without an exception, so a half-built list
            // is never handed out by a later call.
            _lastFetchedDataDto = data;
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::Social, "Steal data could not be read: {}", error.what());
            return callback(false, nullptr);
        }
        callback(true, _lastFetchedDataDto);
    });
}

// Asks for the news, unless an earlier reply still waits for the map; that one has to be handled
// first.
void StealingManager::FetchRecentSteals(std::function<void(bool success)> callback) {
    if (!IsEnvironmentReady() || _waitingStealsDto) return callback(false);
    RpcCommands::Send<FetchRecentStealsCommand>().Then(
        this, [this, callback](const std::shared_ptr<FetchRecentStealsCommand>& command) {
            // Checked again because several requests can be under way at once, and another reply
            // may have taken the waiting place since this one was sent.
            if (_waitingStealsDto) return callback(false);
            if (_lastScreenType == ScreenType::MapScreen)
                HandleRecentSteals(command->Dto);
            else
                _waitingStealsDto = command->Dto;
            callback(command->IsSuccess());
        });
}

void StealingManager::ProcessOnMapOpen() {
    if (!_waitingStealsDto) return;
    auto waiting = std::move(*_waitingStealsDto);
    // Moving the contents out leaves the optional engaged, so without this reset FetchRecentSteals
    // would go on refusing.
    _waitingStealsDto.reset();
    HandleRecentSteals(std::move(waiting));
}

void StealingManager::HandleRecentSteals(RPC::Stealing::FetchRecentSteals stealsDto) {
    // The news that locked the inbox unlocks it when it closes; one dropped from the queue, as closing all pop-ups
    // drops those that wait, never closes.
    if (_recentStealsInboxLocked && _modalsManager &&
        !_modalsManager->IsShowingModal(typeid(VaduSocialController), true))
        _recentStealsInboxLocked = false;
    // While the inbox is locked the whole reply is dropped: nothing is charged and no hash is
    // recorded, so a later fetch can bring the same steals again.
    if (_recentStealsInboxLocked) return;
    // The menu opens the news whether or not there is anything new, so a reply that tells nothing new (all seen, or
    // none at all) still becomes the list to show while no unseen news waits.
    const bool nothingPending = !_recentStealsDtoReadyToBeShown || _recentStealsDtoReadyToBeShown->PendingCount == 0;
    if (stealsDto.StealEvents.empty()) {
        if (!_recentStealsDtoReadyToBeShown) _recentStealsDtoReadyToBeShown = ReadySteals{stealsDto, 0};
        return;
    }
    // Newest first. The hashes are built after the sort because the charging loop below pairs both
    // lists by index.
    std::ranges::stable_sort(stealsDto.StealEvents, std::greater{}, &RPC::Stealing::StealDto::StealTimeUtc);
    _lastHandledHashes.clear();
    for (const RPC::Stealing::StealDto& steal : stealsDto.StealEvents)
        _lastHandledHashes.push_back(StealDtoExtensions::StealHash(steal));

    StealStateProxy& state = State();
    // Showing and charging keep separate lists of known hashes: a steal can already be paid for
    // while its news is still unseen.
    if (const int newToShow = state.FindNewStealHashesCountToShow(_lastHandledHashes); newToShow > 0) {
        _recentStealsDtoReadyToBeShown = ReadySteals{stealsDto, newToShow};
        _notifierAggregator->GetVaduNotifier().SetNotifier(1);
        _eventDispatcher->TriggerEvent(PendingStealsIncreased::Instance);
    } else if (nothingPending) {
        _recentStealsDtoReadyToBeShown = ReadySteals{stealsDto, 0};
    }
    // Nothing new to charge, so the wallet and the applied hashes stay untouched.
    if (state.FindNewStealHashesCountToApply(_lastHandledHashes) < 1) return;
    const std::vector<int> known = _playerManager->Player().PlayerDO().StealState->LastStealNewsHashesApplied;
    // Sums only the steals not yet charged: for 30, 20 and 10, with the hash of the 10 already
    // known, the total is 50. The wide type keeps a long list from overflowing.
    int64_t total = 0;
    for (size_t i = 0; i < stealsDto.StealEvents.size(); ++i)
        if (std::ranges::find(known, _lastHandledHashes[i]) == known.end())
            total += stealsDto.StealEvents[i].AmountStolen;
    const std::string currency = _stealsConfig ? std::string(_stealsConfig->CurrencyToSteal) : RegularCurrency;
    (void)_walletManager->TransactionController().TryToMakeTransaction(Transaction()
                                                                           .Spend(currency, total)
                                                                           .SetAnalyticsData("vadu", "money_stolen", "")
                                                                           .AddTag(TransactionTag::Stolen));
    // Has to follow the sum, which needs the old list to tell new steals from charged ones.
    state.ReplaceStealHashesForApplying(_lastHandledHashes);
    _eventDispatcher->TriggerEvent(StolenFromMe::Instance);
}

int StealingManager::GetRecentStealsPendingCount() const {
    return _recentStealsDtoReadyToBeShown ? _recentStealsDtoReadyToBeShown->PendingCount : 0;
}

// Marks the news as seen: the count, the badge and the lock go, and the handled hashes are stored
// as shown. The reply itself stays, so the list can be opened again from the menu.
void StealingManager::ClearRecentSteals() {
    if (_recentStealsDtoReadyToBeShown) _recentStealsDtoReadyToBeShown->PendingCount = 0;
    _notifierAggregator->GetVaduNotifier().ResetNotifier();
    _recentStealsInboxLocked = false;
    State().ReplaceStealHashesForShowing(_lastHandledHashes);
}

// Prefers the handled list, then a reply still waiting for the map, then an empty one with an
// error logged. The reference points into a member that a later reply or ProcessOnMapOpen can
// replace, so it should not be held for long.
const RPC::Stealing::FetchRecentSteals& StealingManager::GetRecentSteals() const {
    if (_recentStealsDtoReadyToBeShown) return _recentStealsDtoReadyToBeShown->Reply;
    if (_waitingStealsDto) return *_waitingStealsDto;
    BDebug::LogError(LogCat::Social, "Recent steals is null which is not suppose to happen");
    return _emptySteals;
}

}  // namespace QFN
