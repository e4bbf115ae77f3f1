/*
 * Turns a ledger grant of its own kind into a single tagged wallet transaction, then has the
 * display, if there is one, show it by that tag; a grant of another kind is refused untouched.
 */
#include "social/teams/SharedPurchaseRewards.h"

#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/Transaction.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"

namespace QFN {

bool SharedPurchaseRewards::ReceiveGrant(const PBGame::PBGrant& grant) {
    if (grant.Kind != GrantKind) return false;
    Transaction shared;
    for (const auto& [uid, amount] : grant.Reward)
        if (amount > 0) shared.Earn(uid, amount);
    _wallet.TransactionController().MakeTransaction(
        shared.SetAnalyticsData("social", "shared_iap", grant.Item).AddTag(TransactionTag::Teams));
    if (_display) _display->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
    return true;
}

}  // namespace QFN
