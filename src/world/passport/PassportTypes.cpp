#include "world/passport/PassportTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/passport/PassportTabs.h"

namespace QFN {

void RegisterPassportTypes(TypeRegistry& registry) {
    registry.Add<PassportRanksObjectiveView, PassportGameEventStampSlotView>();
}

}  // namespace QFN
