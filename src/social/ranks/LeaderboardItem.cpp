/*
 * Fills an avatar from a leaderboard row, matches a row to the current profile by user id, and
 * turns a sorted list into places.
 */
#include "social/ranks/LeaderboardItem.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "ui/widgets/avatars/AvatarInfo.h"
#include "util/LeaderboardOrder.h"

namespace QFN {

AvatarInfo::AvatarInfo(const LeaderboardItem& item) : AvatarUrl(item.Avatar) {}

bool LeaderboardItem::IsLocalPlayer(IAccountManager& accountManager) const {
    return Uid == accountManager.Profile().Uid();
}

void RankByScore(LeaderboardItems& items) {
    // Places follow the position in the list, so tied rows still get different numbers: scores 50,
    // 50 and 20 become 1, 2 and 3.
    std::stable_sort(items.begin(), items.end(), StandardItemComparer{});
    for (int rank = 0; LeaderboardItem & item : items) item.Rank = ++rank;
}

}  // namespace QFN
