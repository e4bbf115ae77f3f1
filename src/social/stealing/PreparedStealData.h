#pragma once

#include <optional>
#include <string>
#include <vector>

#include "account/profile/UserPublicProfile.h"
#include "base/OrderedMap.h"
#include "rpc/SocialMessages.h"
#include "rpc/TeamMessages.h"

namespace QFN {

class FakeUsersManager;
class ILocalizationManager;
class ITimeController;

using SocialUserInfo = RPC::Social::SocialUserInfo;

/// The texts and records that a steal by another player gives the mascot's views.
namespace StealDtoExtensions {
[[nodiscard]] SocialUserInfo ToSocialUserInfo(const RPC::Stealing::StealDto& stealDto, int trophies);
/// "{0} ago", from the steal's time to `nowUtc` (Unix seconds), in the largest unit.
[[nodiscard]] std::string GetAgoTimeString(const RPC::Stealing::StealDto& stealDto,
                                           const ILocalizationManager& localization, int64_t nowUtc);
[[nodiscard]] std::string GetStolenAmountString(const RPC::Stealing::StealDto& stealDto,
                                                const ILocalizationManager& localization);
/// Tells one steal from another across versions, for the saved game: the thief and the time.
[[nodiscard]] int StealHash(const RPC::Stealing::StealDto& stealDto);
}  // namespace StealDtoExtensions

/// Whom the mascot may rob, built from one answer of the server: the players who stole from this one (revenge), random
/// players, the team mates, and one generated player when nobody else is there. Owned by the stealing manager, which
/// drops it when a steal is sent.
class PreparedStealData {
public:
    PreparedStealData(RPC::Stealing::FetchStealData fetchStealData, const ILocalizationManager* localization);

    /// `teamMates` are those of the player's team, without the player. The generated player is drawn from the cast.
    void AddFriends(const std::vector<RPC::Teams::TeamMemberData>& teamMates, const FakeUsersManager* fakeUsersManager);

    [[nodiscard]] bool IsLastAttacked(std::string_view uid) const;
    [[nodiscard]] bool IsLockedFriend(std::string_view uid) const;
    /// The default target for no uid; null for an uid that is not offered.
    [[nodiscard]] std::optional<SocialUserInfo> SelectTarget(const std::optional<std::string>& targetUid) const;
    /// A revenge first, then a random player, a team mate, the generated player.
    [[nodiscard]] std::optional<SocialUserInfo> SelectDefaultTarget() const;

    [[nodiscard]] std::vector<SocialUserInfo> GetRevengeInfos() const;
    [[nodiscard]] std::vector<SocialUserInfo> GetRandomInfos() const;
    [[nodiscard]] const std::vector<SocialUserInfo>& GetFriendInfos() const { return _friendsUserInfos; }

    [[nodiscard]] bool StolenFromMe(const std::optional<std::string>& uid) const;
    [[nodiscard]] std::string GetStolenFromMeAmount(std::string_view uid) const;
    [[nodiscard]] std::string GetStolenFromMeAgoTime(std::string_view uid, int64_t nowUtc) const;
    [[nodiscard]] std::string GetLastSeenStatusText(std::string_view uid, const ITimeController& timeManager) const;

    [[nodiscard]] const RPC::Stealing::FetchStealData& Reply() const { return _fetchStealData; }

private:
    RPC::Stealing::FetchStealData _fetchStealData;
    const ILocalizationManager* _localization;
    OrderedSet<std::string> _filterForRandomTargets;
    OrderedMap<std::string, SocialUserInfo> _socialUserInfoDict;
    OrderedMap<std::string, UserPublicProfile> _userPublicProfiles;
    OrderedMap<std::string, RPC::Stealing::StealDto> _stealDtos;
    std::vector<SocialUserInfo> _friendsUserInfos;
    std::optional<SocialUserInfo> _fakeUserInfo;
};

}  // namespace QFN
