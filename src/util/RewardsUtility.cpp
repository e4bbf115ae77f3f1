/*
 * Parses reward texts in a plain or a JSON-like notation by stripping the JSON punctuation and
 * then splitting what remains into pairs. An empty text is a valid empty map, distinct from the
 * missing map that reports a malformed one.
 */
#include "util/RewardsUtility.h"

#include "base/Strings.h"
#include "log/BDebug.h"

namespace QFN::RewardsUtility {

std::optional<RewardMap> RewardStringToDict(std::string_view rewardStr) {
    RewardMap reward;
    if (rewardStr.empty()) return reward;
    std::string bare(rewardStr);
    // Spaces go everywhere, even inside names. Backslashes go too, so JSON with escaped quotes
    // reads the same.
    std::erase_if(bare, [](char c) { return std::string_view(" \"\\{}").find(c) != std::string_view::npos; });
    for (const std::string_view item : Split(bare, ',')) {
        // "=" wins over ":", so a name before "=" may contain a colon: "a:b=3" gives "a:b" the
        // amount 3.
        const auto pieces = Split(item, Contains(item, "=") ? '=' : ':');
        if (pieces.size() != 2 || reward.contains(pieces[0])) {
            BDebug::LogError(LogCat::General, "Wrong format for reward string {}", rewardStr);
            return std::nullopt;
        }
        if (const auto amount = ParseNumber<int>(pieces[1]))
            reward[pieces[0]] = *amount;
        else
            BDebug::LogError(LogCat::General, "Failed to parse {} to integer", pieces[1]);
    }
    return reward;
}

bool IsSpecialReward(std::string_view rewardName) {
    return rewardName == "portrait" || rewardName == "mug" || rewardName == "tshirt" || rewardName == "hat";
}

}  // namespace QFN::RewardsUtility
