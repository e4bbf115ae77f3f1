#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the teams and their chat.
void RegisterTeamTypes(TypeRegistry& registry);

}  // namespace QFN
