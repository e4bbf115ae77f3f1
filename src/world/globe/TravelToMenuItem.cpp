/*
 * Takes the player to the globe and, once that screen action has completed, opens the list of
 * cities over it.
 */
#include "world/globe/TravelToMenuItem.h"

#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/globe/LocationsPanel.h"

namespace QFN {

void TravelToMenuItem::Describe(TypeBuilder<TravelToMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void TravelToMenuItem::OnClickAction() {
    LogTap(MenuItems::Travel);
    HudMenuItemBase::OnClickAction();
    IContext& context = *_context;
    ShowScreenAction().Execute(context, "globe").Then(context, [context = Ref(&context)] {
        const auto panel =
            context->Resolve<IModalsBuilder>().CreateModalView<LocationPanelController>(ModalsType::LocationsPanel);
        // Must come before ShowModal, because the panel reads the request when it opens and clears
        // it on closing.
        panel->ScrollToItem("paris");
        panel->ShowModal(ShowMode::Delayed);
    });
}

}  // namespace QFN
