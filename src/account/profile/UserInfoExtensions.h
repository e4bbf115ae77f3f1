// Conversions between the server's social records and the game's profiles.
#pragma once

#include "account/profile/UserPublicProfile.h"
#include "rpc/SocialMessages.h"
#include "rpc/TeamMessages.h"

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

}  // namespace QFN::inline UserInfoExtensions
