/*
 * Takes the credited amounts of one tag out of the wallet's pool and shows them flying to the HUD.
 * The tag picks one of two paths: VisualizeDelta hands the currencies to CurrenciesAnimator under
 * a scrim, while VisualizeDeltaOld sends droppable icons and floating texts without one. Both can
 * hold back pop-ups under the same blocking reason, and both report start and end through signals.
 * Features register source nodes before the call, and both paths empty them before returning.
 * InitializeByContext has to run before Init, which hands on a service that it resolves.
 */
#include "economy/ui/UIWalletManager.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "core/localization/ILocalizationManager.h"
#include "core/motion/FlyAnimators.h"
#include "core/routines/Rx.h"
#include "core/screens/IScreensManager.h"
#include "economy/ui/DroppableFlights.h"
#include "economy/ui/IHudState.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "economy/wallet/WalletManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/widgets/currency/Amounts.h"

namespace QFN {

void UIWalletManager::Describe(TypeBuilder<UIWalletManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_flyingCurrencyGoalTransform, _heartIconTransform, _questHudTransform, _weeklyHudTransform,
                _dailyEventsHudTransform, _rankedLevelProgressTransform, _gameEventsHudTransform, _currencyAnimHelper,
                _currenciesAnimator, _droppableAnimator, _floatingTexts, _scrim, _scrimAnimator, _scrimButton,
                _scrimCanvas);
    // Any of these may be unset in the view. InitializeTargets then stores a null, and the target
    // lookup in VisualizeDeltaOld falls back to the CurrenciesWallet node.
    type.Optional({"_questHudTransform", "_weeklyHudTransform", "_dailyEventsHudTransform",
                   "_rankedLevelProgressTransform", "_gameEventsHudTransform"});
    // HideScrimRoutine fires this trigger by name, so the two strings have to stay the same.
    type.NeedsTriggers("_scrimAnimator", {"Hide"});
}

void UIWalletManager::InitializeByContext(IContext& context) {
    context.Inject(_walletManager);
    _modalsBlocker = context.TryResolve<IGenericModalsBlocker>();
    _gameEventResourceManager = context.TryResolve<IGameEventResourceManager>();
    _hudManager = context.TryResolve<IHudState>();
    // Leaves the old manager before Inject can replace it, so a repeated call keeps one
    // subscription instead of adding another.
    if (_screensManager)
        _screensManager->OnScreenChanged.Remove(this, &UIWalletManager::ScreenChangedHandlerWalletManager);
    context.Inject(_screensManager);
    _screensManager->OnScreenChanged.Add(this, &UIWalletManager::ScreenChangedHandlerWalletManager);
}

void UIWalletManager::Init(IContext& context) {
    context.Inject(_localizationManager);
    const auto icons = context.Link<CurrencyIconsLoader>();
    if (_floatingTexts) _floatingTexts->Init(icons, this);

    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &UIWalletManager::OnLevelRewardInterruption);
    context.Inject(_eventDispatcher);
    _eventDispatcher->AddListener(this, &UIWalletManager::OnLevelRewardInterruption);

    if (_droppableAnimator)
        _droppableAnimator->Init(icons, this, _gameEventResourceManager, context.TryResolve<DoFlyAnimator>());
    _currenciesAnimator->Init(context, this);
    InitializeTargets();
    // Init may run again on the same view; without the removal, one click would then reach
    // OnScrimClicked twice.
    _scrimButton->onClick.RemoveAll(this);
    _scrimButton->onClick.Add(this, &UIWalletManager::OnScrimClicked);
}

void UIWalletManager::OnDestroy() {
    if (_screensManager)
        _screensManager->OnScreenChanged.Remove(this, &UIWalletManager::ScreenChangedHandlerWalletManager);
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &UIWalletManager::OnLevelRewardInterruption);
}

void UIWalletManager::InitializeTargets() {
    _transformByTargetType.clear();
    _transformByTargetType.insert_or_assign(UIWalletTargetType::CurrenciesWallet, _flyingCurrencyGoalTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::LifeWidget, _heartIconTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::QuestsWidget, _questHudTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::RankedLevelProgressHud, _weeklyHudTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::DailyEventWidget, _dailyEventsHudTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::RankedLevelProgress, _rankedLevelProgressTransform);
    _transformByTargetType.insert_or_assign(UIWalletTargetType::GameEventHud, _gameEventsHudTransform);
}

void UIWalletManager::VisualizeAllTransactionsWithTag(std::string_view transactionTag,
                                                      std::function<void()> animCallback,
                                                      std::shared_ptr<const CurrencyFlightSettings> settingsOverride) {
    if (!_walletManager) return;
    auto& pool = _walletManager->TransactionsDeltaPool();
    const TransactionDelta delta = pool.GetAllDeltasWithTag(transactionTag);
    // The delta above is a copy, so the pool can be emptied now. Doing it before the flight means
    // that a second call for the tag, even from a callback, does not fly the same amounts again.
    pool.RemoveDeltasWithTag(transactionTag);

    // Both conditions are needed: a locked HUD still lets tags outside TagsToSkipWhenLocked fly.
    if (_hudManager && _hudManager->IsLocked() &&
        std::ranges::find(TagsToSkipWhenLocked, transactionTag) != TagsToSkipWhenLocked.end()) {
        // Discarded: nothing of it flies, so the HUD shows it as it is.
        DeltasTakenFromPool(TransactionDelta{.Tag = delta.Tag});
        return;
    }
    DeltasTakenFromPool(delta);

    const bool blockPopups = !delta.IsHidden && delta.IsBlockingModalsDisplayDuringFlyAnimation;
    // The override of the flight settings applies to the first path; droppable icons take no
    // settings.
    if (_currencyAnimHelper->ShouldUseNewSystem(transactionTag)) {
        VisualizeDelta(delta, blockPopups, std::move(animCallback), std::move(settingsOverride));
    } else {
        VisualizeDeltaOld(delta, blockPopups, std::move(animCallback));
    }
}

void UIWalletManager::StartBlocking() {
    // Flights can overlap, so a block already held for Transaction is left as it is rather than
    // started again.
    if (_modalsBlocker && !_modalsBlocker->IsBlockedBy(BlockingReason::Transaction))
        _modalsBlocker->StartBlocking(BlockingReason::Transaction, FallbackTransactionModalsBlockingTime);
}

void UIWalletManager::VisualizeDelta(const TransactionDelta& delta, bool blockPopups,
                                     std::function<void()> animCallback,
                                     std::shared_ptr<const CurrencyFlightSettings> settingsOverride) {
    CurrencyCounts list;
    for (const auto& [uid, amount] : delta.CurrenciesDelta) {
        // Spending and zero amounts do not fly. The clamp keeps a large amount from wrapping in
        // the cast: 3000000000 becomes 2147483647.
        if (amount >= 1) list.emplace_back(uid, static_cast<int>(std::min<int64_t>(amount, INT32_MAX)));
    }
    // Highest sort order flies first, and equal ones keep the order of the delta: orders 1, 5, 5
    // become 5, 5, 1.
    std::ranges::stable_sort(list, std::greater{},
                             [this](const auto& entry) { return _currencyAnimHelper->GetAnimSortOrder(entry.first); });

    // With no icons to wait for, the callback runs at once and the scrim, the block and the start
    // and end signals are all left out.
    if (!delta.IsShowFlyingIcons) {
        if (animCallback) animCallback();
        return ClearSources();
    }
    _scrim->SetActive(true);
    if (blockPopups) StartBlocking();
    float additionalWait = 0;
    for (const auto& [uid, count] : list)
        additionalWait = std::max(additionalWait, CurrencyAnimationHelper::GetAdditionalScrimTime(uid));
    // The waits overlap rather than add up, so the longest counts: 0, 0.5 and 2 seconds give 2.
    const bool increment = delta.IsShowWalletBarIncrement;
    if (increment) CurrenciesScheduledToVisualizeEvent(list);

    const auto started = Bind(this, [this, increment](const std::string& uid, int totalCount, float timeTillFirstLand) {
        if (!increment) return;
        // TempCurDict is reused for every currency and holds one at a time. Listeners get a
        // reference to it, so one that needs the amounts after its handler returns has to copy
        // them.
        TempCurDict.clear();
        TempCurDict.insert_or_assign(uid, totalCount);
        CurrenciesVisualizationStartedEvent(TempCurDict, timeTillFirstLand);
    });
    // HideScrim comes last and is what lifts the block on pop-ups, so the callback and the
    // listeners of the end signal run before that.
    const auto done = Bind(this, [this, animCallback, additionalWait] {
        if (animCallback) animCallback();
        CurrenciesVisualizationEndedEvent();
        HideScrim(additionalWait);
    });
    // The animator gets a pointer to _currencyInstances, which the next line empties; whatever it
    // needs from the map has to be read during this call.
    _currenciesAnimator->AnimateCurrencies(list, started, done, std::move(settingsOverride), &_currencyInstances);
    ClearSources();
}

void UIWalletManager::VisualizeDeltaOld(const TransactionDelta& delta, bool blockPopups,
                                        std::function<void()> animCallback) {
    CurrencyCounts income;
    for (const auto& [uid, amount] : delta.CurrenciesDelta) {
        if (amount > 0) income.emplace_back(uid, static_cast<int>(std::min<int64_t>(amount, INT32_MAX)));
    }
    const int n = static_cast<int>(income.size());
    // Icons and the wallet bar wait for the floating texts when these are shown; otherwise they
    // start at once.
    const float delay = delta.IsShowFloatingIcons && _floatingTexts ? _floatingTexts->FlyingCoinsAnimationDelay() : 0;
    float flightDuration = 0;
    if (blockPopups && delta.IsShowFlyingIcons) StartBlocking();

    // Shared by the callbacks of all currencies, which can run after this method has returned.
    // With three currencies the first two calls return early and the third runs animCallback,
    // once.
    auto done = std::make_shared<int>(0);
    const auto oneDone = [this, n, done, animCallback](bool stopBlocking) {
        if (++*done != n) return;
        if (animCallback) animCallback();
        if (stopBlocking && _modalsBlocker) _modalsBlocker->StopBlocking(BlockingReason::Transaction);
    };
    for (const auto& [uid, amount] : income) {
        if (delta.IsShowFloatingIcons && _floatingTexts) _floatingTexts->AddCurrencyDisplay(uid, amount);
        if (delta.IsShowFlyingIcons && _droppableAnimator) {
            const auto* type = _targetTypeByCurrency.Find(uid);
            // A currency without a target type, or whose node is unset, goes to the wallet: "life"
            // looks for the heart icon first, "bomb_inf" goes straight to the wallet.
            const Node* target = type ? _transformByTargetType.GetOr(*type).Get() : nullptr;
            if (!target) target = _transformByTargetType.GetOr(UIWalletTargetType::CurrenciesWallet).Get();
            // Listed currencies fly as one icon whatever the amount: 30 of "life_inf" gives 1,
            // while 30 of an unlisted one asks for 30.
            const int count = std::ranges::count(_limitedFlyingCurrencies, uid) > 0 ? 1 : amount;
            Vec3 to = target ? target->WorldPosition() : Vec3(0);
            // A landing replaces x and y but keeps the target's depth: landing (3, 4, 9) on a
            // target at z 1 gives (3, 4, 1).
            if (const auto landing = _currenciesAnimator->LandingOf(uid)) to = {landing->x, landing->y, to.z};
            flightDuration =
                _droppableAnimator->AnimateDroppables(uid, SourcePositions(uid), to, count, delay, delta.GameEventUid,
                                                      Bind(this, [oneDone] { oneDone(true); }));
        } else {
            // No icon will report back, so the currency counts as done here, and the last one runs
            // animCallback before this method returns.
            oneDone(false);
        }
    }
    // No currency means that nothing calls oneDone, so the callback has to be run here.
    if (income.empty() && animCallback) animCallback();
    if (delta.IsShowFloatingIcons && _floatingTexts) _floatingTexts->StartFloatingAnimation();

    if (delta.IsShowWalletBarIncrement) {
        // Copied because start may run after the caller's delta is gone. It holds the whole delta,
        // spending included, unlike income.
        const CurrencyDictionary changes = delta.CurrenciesDelta;
        const auto start = [this, changes, flightDuration] {
            CurrenciesVisualizationStartedEvent(changes, flightDuration);
            Rx::Invoke(this, flightDuration, [this] { CurrenciesVisualizationEndedEvent(); });
        };
        if (delay > 0) {
            // The end is timed from the start signal, not from this call: delay 0.5 and flight 1.2
            // give a start at 0.5 and an end at 1.7 seconds.
            Rx::Invoke(this, delay, start);
        } else {
            start();
        }
    }
    ClearSources();
}

std::optional<std::vector<Vec3>> UIWalletManager::SourcePositions(const std::string& uid) const {
    const auto* sources = _currenciesSources.Find(uid);
    // ClearSources empties the lists but keeps their keys, so a uid that is found can still have
    // no source.
    if (!sources || sources->empty()) return std::nullopt;
    std::vector<Vec3> positions;
    for (const Node* source : *sources)
        if (source) positions.push_back(_currencyAnimHelper->ConvertFromPositionTransformToVector(source));
    return positions;
}

void UIWalletManager::ClearSources() {
    // Drops the sources of every uid, not just those that flew, so a feature has to register its
    // nodes again before each visualisation.
    for (auto& [uid, sources] : _currenciesSources) sources.clear();
    _currencyInstances.clear();
}

void UIWalletManager::AddFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) {
    if (currencyUid.empty() || !currencyFromTransform) return;
    // Sources add up, so one currency can start from several nodes, and a node added twice counts
    // twice.
    _currenciesSources[currencyUid].emplace_back(currencyFromTransform);
}

void UIWalletManager::OverrideFlyingCurrencySourceTransform(std::string_view currencyUid, Node* currencyFromTransform) {
    // A null node or an empty uid leaves the earlier sources in place instead of clearing them.
    if (currencyUid.empty() || !currencyFromTransform) return;
    _currenciesSources[currencyUid].clear();
    AddFlyingCurrencySourceTransform(currencyUid, currencyFromTransform);
}

void UIWalletManager::SetCurrencyInstance(std::string_view currencyUid, Node* instance) {
    if (instance) _currencyInstances[currencyUid].emplace_back(instance);
}

bool UIWalletManager::IsScrimShown() const { return _scrim && _scrim->IsActive(); }

void UIWalletManager::HideScrim(float additionalWaitTime) {
    // While a hide is running, a further call is ignored together with its extra wait. Without a
    // visible scrim nothing is unblocked either, so the droppable and debug paths, which never
    // show it, call StopBlocking themselves.
    if (_scrimHidingRoutine.IsRunning() || !IsScrimShown()) return;
    if (_modalsBlocker) _modalsBlocker->StopBlocking(BlockingReason::Transaction);
    _scrimHidingRoutine = StartRoutine(HideScrimRoutine(additionalWaitTime));
}

Routine UIWalletManager::HideScrimRoutine(float additionalWaitTime) {
    if (additionalWaitTime > 0) co_await Seconds(additionalWaitTime);
    _scrimAnimator->SetTrigger("Hide");
    // The node is switched off after this wait, so a Hide animation longer than half a second
    // would be cut. With an extra wait of 2 the scrim goes at 2.5 seconds, though pop-ups were
    // released at the start.
    co_await Seconds(0.5);
    _scrim->SetActive(false);
}

void UIWalletManager::ScreenChangedHandlerWalletManager(ScreenType screen, IScreensController*, ViewPresenter*) {
    // The flights start from where each screen's own camera shows a source, so no camera is kept here.
    const bool onMap = HasAny(screen, ScreenType::Map);
    // On the maps the dimmer stays under the HUD; elsewhere it covers the pop-ups too.
    _scrimCanvas->layer = onMap ? SortingLayer::Hud : SortingLayer::Modal;
    // The order ranks within the layer set above, so the two values have to be changed together.
    _scrimCanvas->order = onMap ? -1 : 145;
}

void UIWalletManager::OnScrimClicked() {
    if (!_screensManager) return;
    // The cast gives null for a controller that is not a map, or for none, and the click then does
    // nothing. Flights are cut short in OnLevelRewardInterruption, when the event arrives.
    if (auto* map = dynamic_cast<IMapScreenController*>(_screensManager->GetCurrentController()))
        map->InterruptLevelRewarding([] {});
}

void UIWalletManager::OnLevelRewardInterruption(const LevelRewardInterruptionEvent& event) {
    // Reaches the flights of CurrenciesAnimator; droppable icons and floating texts are not
    // touched here.
    _currenciesAnimator->Interrupt(event.InterruptAction);
}

// Flies the pairs in the order given, without the filter, sorting, scrim or scheduled signal of
// VisualizeDelta, and leaves registered sources alone.
void UIWalletManager::DebugVisualizeDelta(const CurrencyCounts& pairs,
                                          std::shared_ptr<const CurrencyFlightSettings> debugSettingsOverride) {
    StartBlocking();
    const auto started = Bind(this, [this](const std::string& uid, int totalCount, float timeTillFirstLand) {
        TempCurDict.clear();
        TempCurDict.insert_or_assign(uid, totalCount);
        CurrenciesVisualizationStartedEvent(TempCurDict, timeTillFirstLand);
    });
    const auto done = Bind(this, [this] {
        if (_modalsBlocker) _modalsBlocker->StopBlocking(BlockingReason::Transaction);
        CurrenciesVisualizationEndedEvent();
    });
    _currenciesAnimator->AnimateCurrencies(pairs, started, done, std::move(debugSettingsOverride));
}

bool UIWalletManager::ShouldDisplayCount(std::string_view currencyUid) const {
    // A uid missing from the map shows no count: "life" gives true, "life_inf" false.
    return _currenciesToDisplayCount.GetOr(currencyUid, false);
}

std::string UIWalletManager::GetLocalizedCount(std::string_view currencyUid, int count) const {
    // The count is first turned into the currency's own text and then localized, which uses the
    // manager that Init injects.
    return RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(
        currencyUid, RewardsAmountStringFormatDefinitions::CountText(currencyUid, count), _localizationManager);
}

}  // namespace QFN
