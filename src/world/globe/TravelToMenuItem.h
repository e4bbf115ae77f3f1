#pragma once

#include "hud/HudMenu.h"

namespace QFN {

/// The menu's row to the globe, with the list of cities open.
class TravelToMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<TravelToMenuItem>& type);
    void OnClickAction() override;
};

}  // namespace QFN
