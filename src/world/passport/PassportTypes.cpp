/*
 * Registers the passport's ranks view, event stamp slot view and HUD with the type registry in one
 * call.
 */
#include "world/passport/PassportTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "world/passport/PassportGameEventStampSlotView.h"
#include "world/passport/PassportHud.h"
#include "world/passport/PassportRanksObjectiveView.h"

namespace QFN {

void RegisterPassportTypes(TypeRegistry& registry) {
    registry.Add<PassportRanksObjectiveView, PassportGameEventStampSlotView, PassportHud>();
}

}  // namespace QFN
