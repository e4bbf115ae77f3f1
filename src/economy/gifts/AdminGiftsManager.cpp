#include "economy/gifts/AdminGiftsManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/OwedGifts.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "expr/LuaManager.h"
#include "liveops/events/IGameEventManager.h"
#include "net/RpcCommands.h"
#include "net/commands/CoreCommands.h"
#include "platform/analytics/CurrencyFlow.h"

namespace QFN {
namespace {

void Increase(int& count, int amount) { count = Inventory::Narrowed(int64_t{count} + amount); }

}  // namespace

void CreditGiftedStars(Player& player, std::string_view uid, int amount) {
    PBGame::PBTiersProgression& stars = player.TiersProgression();
    if (uid == InventoryItems::STARS_BRONZE) Increase(stars.Classic, amount);
    if (uid == InventoryItems::STARS_SILVER) Increase(stars.Medium, amount);
    if (uid == InventoryItems::STARS_GOLD) Increase(stars.Difficult, amount);
}

void AdminGiftsManager::InitializeByContext(IContext& context) {
    context.Inject(_walletManager, _playerManager);
    _gameEventManager = context.TryResolve<IGameEventManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _luaManager = context.TryResolve<LuaManager>();
    if (_events) _events->Unsubscribe(this);
    _events = &context.Resolve<IEventDispatcher>();
    _events->AddListener<LevelStarted>(this, &AdminGiftsManager::FetchGifts);
    KeepFetched();
    // What friends' gift cards hold in the saved game, left by a run that ended before their reward was collected.
    BuddyGiftCardController::CreditOpenedGifts(*_playerManager, *_walletManager, _luaManager);
}

void AdminGiftsManager::ReleaseByContext(IContext&) {
    if (_events) _events->Unsubscribe(this);
    _events = nullptr;
}

void AdminGiftsManager::FetchGifts() {
    RpcCommands::Send<FetchAdminGiftsCommand>().Then(this, [this](const auto& command) {
        for (const auto& [uid, amount] : command->Dto.AdminGifts) {
            if (amount > 0) Increase(_fetchedBeforeLogin[uid], amount);
        }
        KeepFetched();
    });
}

void AdminGiftsManager::KeepFetched() {
    // The server has let go of them: until the map credits them they wait in the saved game, on the disk at once.
    if (_fetchedBeforeLogin.empty() || !_playerManager) return;
    OwedGifts::Owe(_playerManager->Player().PlayerDO(), OwedGifts::Giver::Server,
                   std::exchange(_fetchedBeforeLogin, {}));
    _playerManager->SaveSync();
}

void AdminGiftsManager::ApplyPendingGifts() {
    // A login may have put in place the game of another device of the account, which still owed friends' gifts, or a
    // change of screen closed a card unanswered. With no pop-up of their own, the top bar counts them up at once.
    if (BuddyGiftCardController::CreditOpenedGifts(*_playerManager, *_walletManager, _luaManager) && _uiWalletManager)
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::BuddyCard);
    PBGame::PBPlayer& record = _playerManager->Player().PlayerDO();
    if (record.OwedAdminGifts.empty()) return;
    Transaction gift;
    // The credit and the gifts' leaving the record reach the disk in one save.
    for (const auto& [uid, amount] : OwedGifts::SettleAll(record, OwedGifts::Giver::Server)) {
        if (InventoryBoosters::IsAdminGivableInventoryBoosterOrItem(uid)) gift.Earn(uid, amount);
        CreditGiftedStars(_playerManager->Player(), uid, amount);
        if (amount < 1 || !_gameEventManager) continue;
        GameEventBase* gameEvent = nullptr;
        if (uid == InventoryItems::GAME_EVENT_SCORE)
            gameEvent = _gameEventManager->GetHighestPriorityActiveEvent();
        else if (uid == InventoryItems::SIDE_MAP_EVENT_SCORE)
            gameEvent = _gameEventManager->GetHighestPriorityActiveEvent(GameEventGameplayType::SideMap);
        if (gameEvent) gameEvent->AddScore(amount);
        if (auto* competition = dynamic_cast<CompetitionGameEvent*>(gameEvent);
            competition && competition->SpecialType() == SpecialCompetitionEventType::Casual &&
            competition->EventLeaderboard())
            competition->EventLeaderboard()->SubmitCurrentScore(nullptr);
    }
    _walletManager->TransactionController().MakeTransaction(
        gift.AddTag(TransactionTag::AdminGift).SetAnalyticsData(CurrencyFlow::AdminGift::Name, "", ""));
    _playerManager->Save();
}

void AdminGiftsManager::VisualizeTransactions() {
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::AdminGift);
}

}  // namespace QFN
