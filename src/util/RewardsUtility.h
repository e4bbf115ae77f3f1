#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace QFN {

/// Amounts by currency or item uid, in the order in which they were written.
using RewardMap = OrderedMap<std::string, int>;

namespace RewardsUtility {

/// Reads "regular=25,life=1" or {"regular": 25}. An item whose amount is no integer is logged and skipped; a
/// malformed item, or a name given twice, is logged and yields no map at all.
[[nodiscard]] std::optional<RewardMap> RewardStringToDict(std::string_view rewardStr);

/// Whether any amount is above zero.
[[nodiscard]] bool IsRewardValid(const std::ranges::range auto& reward) {
    return std::ranges::any_of(reward, [](const auto& item) { return item.second > 0; });
}

/// A prize that is sent by post rather than credited.
[[nodiscard]] bool IsSpecialReward(std::string_view rewardName);

}  // namespace RewardsUtility
}  // namespace QFN
