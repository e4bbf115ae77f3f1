// The parts of the HUD that the features give it: the flow buttons above the bottom bar, which the screens that lead
// the player on give, and the events' buttons.
#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class IContext;

/// A set of flow buttons: the bottom bar initialises it, and shows and hides it with itself.
class ScreenFlowButtonsBase : public Component {
public:
    static void Describe(TypeBuilder<ScreenFlowButtonsBase>& type);

    virtual void Init(IContext& context) = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

/// A part of the HUD that the manager initialises with the HUD.
class HudPart : public Component {
public:
    static void Describe(TypeBuilder<HudPart>& type);

    virtual void Init(IContext& context) = 0;
};

}  // namespace QFN
