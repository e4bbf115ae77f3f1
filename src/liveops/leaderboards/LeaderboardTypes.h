#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the leaderboards' views and rows.
void RegisterLeaderboardTypes(TypeRegistry& registry);

}  // namespace QFN
