#pragma once

namespace QFN {

class TypeRegistry;

/// The race pop-ups, their leaderboards and pictures, and the start-level race panel.
void RegisterRaceUiTypes(TypeRegistry& registry);

}  // namespace QFN
