#pragma once

namespace QFN {

class TypeRegistry;

/// The components of the live events' views.
void RegisterEventTypes(TypeRegistry& registry);

}  // namespace QFN
