#include "economy/gifts/AdminGiftsManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "account/player/OwedGifts.h"
#include "account/player/Player.h"
#include "config_records/EventRecords.h"
#include "core/analytics/CurrencyFlow.h"
#include "currency/Currencies.h"
#include "economy/gifts/AwardGiftCommand.h"
#include "economy/store/IapManager.h"
#include "economy/ui/IEventScores.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/WalletManager.h"
#include "economy/wheel/BuddyGiftCard.h"
#include "expr/LuaManager.h"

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

void AdminGiftsManager::ListenToLedger(IContext& globalContext) {
    globalContext.Inject(_playerManager);
    _ledger = globalContext.TryResolve<GrantsLedger>();
    if (_ledger)
        for (const char* kind : Kinds) _ledger->SetReceiver(kind, this);
}

void AdminGiftsManager::InitializeByContext(IContext& context) {
    context.Inject(_walletManager, _playerManager);
    _context = &context;
    context.Inject(_eventScores, _luaManager, _iapManager);
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
    _ledger = context.TryResolve<GrantsLedger>();
    if (_ledger)
        for (const char* kind : Kinds) _ledger->SetReceiver(kind, this);
    // What friends' gift cards hold in the saved game, left by a run that ended before their reward was collected.
    BuddyGiftCardController::CreditOpenedGifts(*_playerManager, *_walletManager, _luaManager);
}

void AdminGiftsManager::ReleaseByContext(IContext&) {
    if (_ledger)
        for (const char* kind : Kinds) _ledger->SetReceiver(kind, nullptr);
    _ledger = nullptr;
}

void AdminGiftsManager::FetchGifts() {
    if (_ledger) _ledger->Fetch();
}

bool AdminGiftsManager::ReceiveGrant(const PBGame::PBGrant& grant) {
    if (!_playerManager || !_playerManager->HasPlayer()) return false;
    PBGame::PBPlayer& record = _playerManager->Player().PlayerDO();
    if (grant.Kind == "friend") {
        // The pack's reward is the config's, as when its card opens; until the store is there, the grant waits.
        if (!_iapManager) return false;
        const IapManager::ProductRecord pack = _iapManager->GetIapConfig(grant.Item);
        OwedGifts::OweOnce(
            record, OwedGifts::Giver::Friend, OwedGifts::GrantGiftId(OwedGifts::Giver::Friend, grant.Kind, grant.Id),
            BuddyGiftCardController::GiftedReward(pack), BuddyGiftCardController::GiftedExpression(pack));
        return true;
    }
    if (grant.Kind != "gift" && grant.Kind != "link") return false;
    OwedGifts::OweOnce(record, OwedGifts::Giver::Server,
                       OwedGifts::GrantGiftId(OwedGifts::Giver::Server, grant.Kind, grant.Id), grant.Reward);
    return true;
}

void AdminGiftsManager::ApplyPendingGifts() {
    // A login may have put in place the game of another device of the account, which still owed friends' gifts, or a
    // change of screen closed a card unanswered. With no pop-up of their own, the top bar counts them up at once.
    if (BuddyGiftCardController::CreditOpenedGifts(*_playerManager, *_walletManager, _luaManager) && _uiWalletManager)
        _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::BuddyCard);
    PBGame::PBPlayer& record = _playerManager->Player().PlayerDO();
    if (record.OwedAdminGifts.empty()) return;
    RewardMap gifts, links;
    // The credit and the gifts' leaving the record reach the disk in one save.
    for (const PBGame::PBOwedGift& owed : OwedGifts::SettleAllBut(record, OwedGifts::Giver::Server, {})) {
        RewardMap& into = OwedGifts::IsGrantOf(owed.Id, OwedGifts::Giver::Server, "link") ? links : gifts;
        for (const auto& [uid, amount] : owed.Reward) Increase(into[uid], amount);
    }
    Transaction gift;
    for (const auto& [uid, amount] : gifts) {
        // An operator's gift gives; one of nothing or less takes nothing away.
        if (amount < 1) continue;
        if (InventoryBoosters::IsAdminGivableInventoryBoosterOrItem(uid)) gift.Earn(uid, amount);
        CreditGiftedStars(_playerManager->Player(), uid, amount);
        if (!_eventScores) continue;
        if (uid == InventoryItems::GAME_EVENT_SCORE)
            _eventScores->AddScore(std::nullopt, amount);
        else if (uid == InventoryItems::SIDE_MAP_EVENT_SCORE)
            _eventScores->AddScore(GameEventGameplayType::SideMap, amount);
    }
    _walletManager->TransactionController().MakeTransaction(
        gift.AddTag(TransactionTag::AdminGift).SetAnalyticsData(CurrencyFlow::AdminGift::Name, "", ""));
    // A gift link whose answer was lost came with the ledger's next fetch: paid as the link pays, without its pop-up.
    if (!links.empty() && _context) {
        AwardGiftCommand::Award(*_context, links);
        if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Gift);
    }
    _playerManager->Save();
}

void AdminGiftsManager::VisualizeTransactions() {
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::AdminGift);
}

}  // namespace QFN
