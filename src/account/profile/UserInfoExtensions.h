// Conversions between the server's social records and the game's profiles.
#pragma once

#include "liveops/leaderboards/LeaderboardScores.h"
#include "net/rpc/SocialMessages.h"
#include "net/rpc/TeamMessages.h"
#include "social/profile/UserPublicProfile.h"

namespace QFN::inline UserInfoExtensions {

[[nodiscard]] RPC::Social::SocialTeamInfo ToSocialTeamInfo(const RPC::Teams::TeamData& teamData);
[[nodiscard]] RPC::Social::SocialUserInfo ToSocialUserInfo(const UserPublicProfile& userProfile, int trophies);

/// The server's highest passed level becomes the profile's last passed one.
[[nodiscard]] UserPublicProfile ToPublicProfile(const RPC::Social::PublicUserInfo& userInfo);
[[nodiscard]] std::vector<UserPublicProfile> ToPublicProfiles(const auto& userInfos) {
    std::vector<UserPublicProfile> profiles;
    for (const RPC::Social::PublicUserInfo& info : userInfos) profiles.push_back(ToPublicProfile(info));
    return profiles;
}

/// A leaderboard row at the place given; a team's logo is its avatar.
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Social::SocialTeamInfo& team, int position, bool isOwn);
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Teams::TeamData& team, int position, bool isOwn);
/// With the player's last city and highest level.
[[nodiscard]] LeaderboardScore ToScoreData(const RPC::Social::SocialUserInfo& user, int position, bool isOwn);

}  // namespace QFN::inline UserInfoExtensions
