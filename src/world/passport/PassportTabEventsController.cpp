/*
 * Lays out one page of event stamps and answers the view's two requests, to travel to an event's
 * place and to pay out its full reward. Each showing builds the page's records from the passport
 * config and the player's progress, hands them to the view by address, and then stores the stars
 * as visited. That order matters: the records still carry the earlier visited index, which is how
 * the view recognises a star gained since the last showing. The subscriptions to the view last
 * from OnShow to OnHide.
 */
#include "world/passport/PassportTabEventsController.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "economy/popups/RewardPopups.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/IGameEventManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIScreenAction.h"

namespace QFN {

void PassportTabEventsController::OnContextInitialized(IContext& context) {
    context.Inject(_playerManager, _passportManager, _notifiers, _modalsManager, _modalsBuilder, _walletManager,
                   _uiWalletManager);
    // The event manager is optional here; without it the records carry no event, and both request
    // handlers return early.
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _context = &context;
}

// Also called at the start of OnShow, so a repeated showing never leaves a handler subscribed
// twice.
void PassportTabEventsController::OnHide() {
    if (!InternalView) return;
    InternalView->OnWanderfeedClickedEvent.RemoveAll(this);
    InternalView->OnCollectRewardClickedEvent.RemoveAll(this);
}

// Does nothing for an unknown event or one with no place on the map, and then the passport stays
// open too.
void PassportTabEventsController::GoToPOIForGameEvent(const std::string& gameEventUid) {
    const GameEventBase* event = _gameEventManager ? _gameEventManager->FindGameEventByUid(gameEventUid) : nullptr;
    if (!event || event->PoiEntityUid().empty()) return;
    if (_context) (void)ShowPOIScreenAction().Execute(*_context, ActionParams{{"entity", event->PoiEntityUid()}});
    if (HideModal) HideModal();
}

void PassportTabEventsController::CollectFullProgressReward(const std::string& gameEventUid) {
    if (!_gameEventManager || !_gameEventManager->FindGameEventByUid(gameEventUid)) return;
    if (HideModal) HideModal();
    RewardMap reward;
    for (const auto& [uid, amount] : _passportManager->GetGameEventSettings(gameEventUid).FullProgressReward) {
        // Amounts outside 1 to 999,999 are dropped one by one. A config of 0 coins and 5 bombs
        // pays the bombs alone; if no entry passes, the map stays empty and the fallback is paid.
        if (amount >= 1 && amount <= 999'999) reward[uid] = amount;
    }
    if (reward.empty()) reward = _fallbackFullProgressReward;
    // The reward is marked as collected and credited before the popup is created, so a popup that
    // can't be made costs the player nothing but the display.
    _playerManager->Player().PassportInfo().SetFullProgressRewardCollected(gameEventUid);
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(reward)
            .AddTag("Passport")
            .SetAnalyticsData("passport", "event_full_progress_reward", gameEventUid));
    const auto popup =
        _modalsBuilder->CreateModalView<CurrenciesRewardModalController>(ModalsType::CurrenciesRewardModal);
    if (!popup) return;
    // Shared between copies of the callback, so that the flight of the currencies plays once
    // however often the popup calls it.
    auto flown = std::make_shared<bool>(false);
    Service<IUIWalletManager> walletView = _uiWalletManager;
    popup->SetupInitialParams(reward, "", "", false, [walletView, flown] {
        if (std::exchange(*flown, true) || !walletView) return;
        walletView->VisualizeAllTransactionsWithTag("Passport");
    });
    popup->ShowModal(ShowMode::Delayed, _modalsManager->LastShowedModalTag());
}

// Starts from 0, so an empty config still yields one page in LocalPagesAmount.
int PassportTabEventsController::MaxPositionIndex() const {
    int most = 0;
    for (const auto& settings : _passportManager->Config().GameEventsSettings)
        most = std::max(most, settings.PositionIndex);
    return most;
}

void PassportTabEventsController::OnShow() {
    if (InternalView) {
        OnHide();
        InternalView->OnWanderfeedClickedEvent.Add(this, &PassportTabEventsController::GoToPOIForGameEvent);
        InternalView->OnCollectRewardClickedEvent.Add(this, &PassportTabEventsController::CollectFullProgressReward);
    }
    _notifiers->GetPassportNotifier().ResetNotifier();
    SetupCurrentState(_currentState);
    if (InternalView) InternalView->Setup(_currentState);
    // Must follow SetupCurrentState, or the fresh stars would already count as visited in the
    // records just built.
    UpdateVisitedState(_currentState);
}

void PassportTabEventsController::SetupCurrentState(std::vector<GameEventPassportSettings>& list) const {
    list.clear();
    // Both ends are inclusive: page 1 with 8 slots covers positions 8 to 15.
    const int min = SLOTS_COUNT * _localPageIndex, max = min + SLOTS_COUNT - 1;
    const auto& settings = _passportManager->Config().GameEventsSettings;
    const auto inPage = [&](const PBConfig::PassportGameEventConfig& event) {
        return event.PositionIndex >= min && event.PositionIndex <= max;
    };
    // Sized by the number of events on the page, not by the highest position. With positions 8, 9
    // and 11 on page 1 the list has 3 entries: 8 and 9 fill the first two, 11 maps to index 3 and
    // is skipped, and the last entry keeps its default values.
    list.resize(std::ranges::count_if(settings, inPage));
    const PassportInfo& passport = _playerManager->Player().PassportInfo();
    for (const auto& event : settings) {
        // A place beyond the page's events, after a gap in the positions, is not shown.
        if (!inPage(event) || event.PositionIndex - min >= std::ssize(list)) continue;
        const int count = passport.GetGameEventCompletedCount(event.GameEventUid);
        const int visited = passport.GetLastVisitedStarIndex(event.GameEventUid);
        list[event.PositionIndex - min] = {
            event.GameEventUid, event.FallbackDisplayName,
            _gameEventManager && !event.GameEventUid.empty() ? _gameEventManager->FindGameEventByUid(event.GameEventUid)
                                                             : nullptr,
            _passportManager->CompletedCountToMasteryLevel(count, visited, event.GameEventUid)};
    }
}

void PassportTabEventsController::UpdateVisitedState(const std::vector<GameEventPassportSettings>& list) const {
    PassportInfo& passport = _playerManager->Player().PassportInfo();
    for (const auto& record : list) {
        // Entries that no event filled have an empty uid and no progress to store.
        if (record.GameEventUid.empty()) continue;
        const int count = passport.GetGameEventCompletedCount(record.GameEventUid);
        passport.SetLastVisitedStarIndex(
            record.GameEventUid,
            static_cast<int>(_passportManager->CompletedCountToStarIndex(count, record.GameEventUid)));
    }
}

}  // namespace QFN
