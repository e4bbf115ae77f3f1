// How the live events credit what they give.
#pragma once

#include <string_view>

#include "account/player/GameEventTypes.h"
#include "economy/wallet/WalletManager.h"

namespace QFN {

/// Credits an event's reward, kept for the wallet's display under `tag`, with the event's analytics data.
template <class Reward>
void EarnEventReward(WalletManager& walletManager, const Reward& reward, std::string_view tag,
                     const GameEventCurrencyFlowData& analytics) {
    walletManager.TransactionController().MakeTransaction(
        Transaction().Earn(reward).AddTag(tag).SetAnalyticsData(analytics.Category, analytics.Family, analytics.Item));
}

}  // namespace QFN
