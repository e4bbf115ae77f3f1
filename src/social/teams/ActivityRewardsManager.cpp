/*
 * Rolls for a small coin reward after a chat message and pays it within a sliding cap. The two
 * entry points differ in their chance, coin range and analytics item; both go through one draw and
 * then one payment step. That step checks the cap against the payment times in the player's saved
 * data before it makes the wallet transaction.
 */
#include "social/teams/ActivityRewardsManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/context/IContext.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "economy/wallet/TransactionTag.h"
#include "economy/wallet/WalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "net/TimeManager.h"

namespace QFN {

void ActivityRewardsManager::Describe(TypeBuilder<ActivityRewardsManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_dailyCap, _capLengthInSeconds, _regularMessageChance, _regularMessageMinCoins, _regularMessageMaxCoins,
                _attachmentMessageChance, _attachmentMessageMinCoins, _attachmentMessageMaxCoins);
}

void ActivityRewardsManager::InitWithContextInternal(IContext& context) {
    context.Inject(_playerManager, _walletManager, _timeManager);
    // May stay null: the coins are then credited without being shown, which the test before the
    // display call allows for.
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
}

void ActivityRewardsManager::TryRewardRegularMessage() {
    TryReward(_regularMessageChance, _regularMessageMinCoins, _regularMessageMaxCoins, "regular");
}

void ActivityRewardsManager::TryRewardAttachmentMessage() {
    TryReward(_attachmentMessageChance, _attachmentMessageMinCoins, _attachmentMessageMaxCoins, "attachment");
}

void ActivityRewardsManager::TryReward(float chance, int minCoins, int maxCoins, const std::string& analyticsItem) {
    // Both ends included.
    const float draw = std::uniform_real_distribution<float>(0, std::nextafter(1.0f, 2.0f))(_random);
    // The draw lies between 0 and 1, so a chance of 1 passes every time, while 0.03 passes about 3
    // times in 100.
    if (draw > chance) return;
    // The distribution needs its lower bound not to exceed its upper one. With a minimum of 30 and
    // a maximum of 10, the range becomes 30 to 30 and pays 30.
    TryToGiveReward(std::uniform_int_distribution<int>(minCoins, std::max(minCoins, maxCoins))(_random), analyticsItem);
}

bool ActivityRewardsManager::TryToGiveReward(int reward, const std::string& analyticsItem) {
    LazyInit();
    if (!_playerManager || !_playerManager->HasPlayer()) return false;
    const double now = _timeManager->CurrentTimeStamp();
    std::vector<double>& rewarded = _playerManager->Player().PlayerDO().LastRewardedMessageTimestamps;
    // Dropping old times first makes the cap a sliding window, not a calendar day. With 86400
    // seconds, a payment at 1000 still counts at 87400 and is gone just after that.
    std::erase_if(rewarded, [&](double time) { return time + _capLengthInSeconds < now; });
    if (static_cast<int>(rewarded.size()) >= _dailyCap) return false;
    rewarded.push_back(now);
    _walletManager->TransactionController().MakeTransaction(
        Transaction()
            .Earn(WalletCurrencies::REGULAR_CURRENCY, reward)
            .SetAnalyticsData("social", "activity_reward", analyticsItem)
            .AddTag(TransactionTag::Teams));
    if (_uiWalletManager) _uiWalletManager->VisualizeAllTransactionsWithTag(TransactionTag::Teams);
    return true;
}

}  // namespace QFN
