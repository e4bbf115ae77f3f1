#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the quests' views.
void RegisterQuestTypes(TypeRegistry& registry);

}  // namespace QFN
