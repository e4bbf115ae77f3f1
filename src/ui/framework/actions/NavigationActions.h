#pragma once

// The named actions that change the screen, or move the city map to a level.

#include "core/events/Events.h"
#include "core/screens/ScreenType.h"
#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// Takes "screen", and "force" to show it even if it is on display. Resolves when the change is over, however it went.
class ShowScreenAction : public ISimpleAction {
public:
    /// "globe", "map", "match3" and so on, in any case; None for anything else.
    [[nodiscard]] static ScreenType GetScreenByString(std::string_view screenName);

    Promise<> Execute(IContext& context, const ActionParams& params) override;
    Promise<> Execute(IContext& context, const std::string& screen) {
        return Execute(context, ActionParams{{"screen", screen}});
    }
};

/// Waits out a change of screen that is under way, which would refuse another, and then shows that screen unless it is
/// on display already, or `force`. Resolves when the change is over, however it went.
Promise<> ChangeScreenTo(IContext& context, ScreenType target, bool force = false);

QFN_ENUM(POIScreenType, int, None = -1, Globe = 0, Location, Entity, Wanderfeed);

/// At once, with the inner screen now shown.
QFN_EVENT(POIScreenChanged, POIScreenType);

/// One tab of the navigation bar of the points of interest.
struct NavigationTabParams {
    POIScreenType ScreenType = POIScreenType::None;
    std::string Name;
    std::function<void()> PressAction;
    std::string IconImageName;
};

}  // namespace QFN
