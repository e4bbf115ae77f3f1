#include "liveops/events/ui/EventTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "liveops/events/ui/GameEventIcon.h"

namespace QFN {

void RegisterEventTypes(TypeRegistry& registry) { registry.Add<GameEventIcon>(); }

}  // namespace QFN
