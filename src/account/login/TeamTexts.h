#pragma once

#include "rpc/TeamMessages.h"
#include "util/PlayerText.h"

namespace QFN {

/// Holds the texts of a team's record, as any server may send it, to what the game shows of them.
inline void BoundTeamTexts(RPC::Teams::TeamData& team) {
    const auto bound = [](PBString& text, PlayerText::Bound bound) {
        if (text.HasValue()) text = PlayerText::Bounded(std::string(text), bound);
    };
    bound(team.Name, PlayerText::TeamName);
    bound(team.Description, PlayerText::TeamDescription);
    for (RPC::Teams::TeamMemberData& member : team.Members) bound(member.Name, PlayerText::PlayerName);
}

}  // namespace QFN
