#pragma once

namespace QFN {

class TypeRegistry;

/// The components of level play, and of its leaderboard.
void RegisterLevelPlayTypes(TypeRegistry& registry);

}  // namespace QFN
