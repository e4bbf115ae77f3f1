/*
 * Queues the entity's opening on PoiParameterStack first and only then changes the screen, because
 * the screen takes its newest parameter from there when it is set up.
 */
#include "world/poi/POIScreenAction.h"

#include "ui/framework/actions/NavigationActions.h"
#include "world/poi/PoiParameterStack.h"

namespace QFN {

Promise<> ShowPOIScreenAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Rejected("Wrong Params for ShowPOIScreenAction");
    POIScreenParameter parameter;
    parameter.SetEntity(params.GetOr("entity"));
    context.Resolve<PoiParameterStack>().PushTransition(parameter);
    return ChangeScreenTo(context, ScreenType::POIScreen, true);
}

}  // namespace QFN
