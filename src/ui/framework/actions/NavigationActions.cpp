/*
 * Changes the screen by name or by type and gives a promise for the end of the change. A named
 * request is first turned into a screen type, then follows the same path as a direct one: a
 * routine waits for the running change, asks for its own, and waits again.
 */
#include "ui/framework/actions/NavigationActions.h"

#include "base/Strings.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Runtime.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {
namespace {

/// Waits out a change that is under way, which would refuse another, and then its own.
Routine ChangeScreen(Ref<IContext> context, ScreenType target, bool force, Promise<> done) {
    const auto screens = context->Link<IScreensManager>();
    const auto isChanging = [&] { return screens->IsTransitionInProgress(); };
    co_await While(isChanging);
    // Compared only after the wait, since the change that has just ended may have led to the
    // target already.
    if (force || screens->GetCurrentScreenType() != target) context->Resolve<IScreensBuilder>().ShowScreen(target);
    co_await While(isChanging);
    done.Resolve();
}

}  // namespace

ScreenType ShowScreenAction::GetScreenByString(std::string_view screenName) {
    using enum ScreenType;
    static const OrderedMap<std::string, ScreenType> screens{
        {"globe", MainScreen},
        {"globescreen", MainScreen},
        {"worldscreen", MainScreen},
        {"city", WorldCityScreen},
        {"worldcity", WorldCityScreen},
        {"cityscreen", WorldCityScreen},
        {"worldcityscreen", WorldCityScreen},
        {"map", MapScreen},
        {"mapscreen", MapScreen},
        {"mapcity", MapScreen},
        {"mapcityscreen", MapScreen},
        {"match", LevelScreen},
        {"match3", LevelScreen},
        {"match3screen", LevelScreen},
        {"sidemap", SideMapScreen},
        {"sidemapscreen", SideMapScreen},
        {"mayor", MayorScreen},
        {"mayorscreen", MayorScreen},
    };
    // The keys have to be lower case, because the name is lowered before the search: "MapScreen"
    // becomes "mapscreen" and gives MapScreen.
    return screens.GetOr(ToLower(screenName), None);
}

Promise<> ShowScreenAction::Execute(IContext& context, const ActionParams& params) {
    const ScreenType target = GetScreenByString(params.GetOr("screen"));
    // An unknown or absent name resolves at once and changes nothing. For "force" its presence
    // counts, whatever its value.
    return target == ScreenType::None ? Promise<>::Resolved()
                                      : ChangeScreenTo(context, target, params.contains("force"));
}

Promise<> ChangeScreenTo(IContext& context, ScreenType target, bool force) {
    const Promise<> done;
    // The routine gets a copy of the promise that shares its state, so resolving it there also
    // resolves the one returned.
    StartRoutine(context, ChangeScreen(&context, target, force, done));
    return done;
}

}  // namespace QFN
