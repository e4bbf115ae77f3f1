#include "hud/FlowButtons.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void ScreenFlowButtonsBase::Describe(TypeBuilder<ScreenFlowButtonsBase>& type) { type.Extends<Component>(); }

void HudPart::Describe(TypeBuilder<HudPart>& type) { type.Extends<Component>(); }

}  // namespace QFN
