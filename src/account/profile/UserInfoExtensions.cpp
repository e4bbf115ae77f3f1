/*
 * Copies fields between server messages and profiles, one direction per function, and keeps no
 * state.
 */
#include "account/profile/UserInfoExtensions.h"

namespace QFN::inline UserInfoExtensions {

RPC::Social::SocialTeamInfo ToSocialTeamInfo(const RPC::Teams::TeamData& teamData) {
    // A team's score fills the trophies field.
    return {.Uid = teamData.TeamUid,
            .Name = teamData.Name,
            .Avatar = teamData.Icon,
            .Country = "",
            .Trophies = teamData.Score};
}

RPC::Social::SocialUserInfo ToSocialUserInfo(const UserPublicProfile& userProfile, int trophies) {
    RPC::Social::SocialUserInfo info;
    info.Uid = userProfile.Uid();
    // This is the display name when there is one, so the plain name is not sent then.
    info.Name = userProfile.Name();
    info.Avatar = userProfile.Avatar();
    info.Country = userProfile.Country();
    info.LastUnlockedLocation = userProfile.LastUnlockedLocationId();
    info.HighestPassedLevel = userProfile.HighestPassedLevelId();
    info.Trophies = trophies;
    return info;
}

UserPublicProfile ToPublicProfile(const RPC::Social::PublicUserInfo& userInfo) {
    UserPublicProfile profile;
    // This setter marks the profile dirty whatever the value, so the result is returned dirty even
    // for an empty record.
    profile.SetUid(userInfo.Uid);
    profile.SetName(userInfo.Name);
    profile.SetAvatar(userInfo.Avatar);
    profile.SetCountry(userInfo.Country);
    profile.SetLastUnlockedLocationId(userInfo.LastUnlockedLocation);
    profile.SetLastLevelPassedId(userInfo.HighestPassedLevel);
    return profile;
}

}  // namespace QFN::inline UserInfoExtensions
