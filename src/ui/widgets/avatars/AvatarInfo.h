#pragma once

#include <string>

#include "account/profile/UserPublicProfile.h"

namespace QFN {

class PlayerEventLeaderboardItem;
struct LeaderboardItem;

/// What a player's picture needs. A value.
struct AvatarInfo {
    AvatarInfo() = default;
    AvatarInfo(std::string avatarUrl, std::string country)
        : AvatarUrl(std::move(avatarUrl)), Country(std::move(country)) {}
    explicit AvatarInfo(const UserPublicProfile& profile) : AvatarInfo(profile.Avatar(), profile.Country()) {}

    /// From any record of a player that has these two members: the server's, a team's, a race's or a leaderboard's.
    template <class Row>
        requires requires(const Row& row) { std::string(row.Avatar) + std::string(row.Country); }
    explicit AvatarInfo(const Row& row) : AvatarInfo(row.Avatar, row.Country) {}
    /// These two are made where the rows are: the leaderboards and the events' leaderboards.
    explicit AvatarInfo(const LeaderboardItem& item);
    explicit AvatarInfo(const PlayerEventLeaderboardItem& item);

    bool operator==(const AvatarInfo&) const = default;

    /// An image's address, or the name of a built-in sprite.
    std::string AvatarUrl;
    /// A code or a name; may be empty.
    std::string Country;
};

}  // namespace QFN
