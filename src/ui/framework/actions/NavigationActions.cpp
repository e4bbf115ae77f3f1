#include "ui/framework/actions/NavigationActions.h"

#include "account/player/IPlayerManager.h"
#include "base/Strings.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/screens/IScreensManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

/// Waits out a change that is under way, which would refuse another, and then its own.
Routine ChangeScreen(Ref<IContext> context, ScreenType target, bool force, Promise<> done) {
    const auto screens = context->Link<IScreensManager>();
    const auto isChanging = [&] { return screens->IsTransitionInProgress(); };
    co_await While(isChanging);
    if (force || screens->GetCurrentScreenType() != target) context->Resolve<IScreensBuilder>().ShowScreen(target);
    co_await While(isChanging);
    done.Resolve();
}

Promise<> GoTo(IContext& context, ScreenType target, bool force = false) {
    const Promise<> done;
    StartRoutine(context, ChangeScreen(&context, target, force, done));
    return done;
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
    return screens.GetOr(ToLower(screenName), None);
}

Promise<> ShowScreenAction::Execute(IContext& context, const ActionParams& params) {
    const ScreenType target = GetScreenByString(params.GetOr("screen"));
    return target == ScreenType::None ? Promise<>::Resolved() : GoTo(context, target, params.contains("force"));
}

Promise<> ShowPOIScreenAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Rejected("Wrong Params for ShowPOIScreenAction");
    // TODO(PoiParameterStack): PushTransition of a POIScreenParameter with the entity "entity"
    return GoTo(context, ScreenType::POIScreen, true);
}

Promise<> FocusOnLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.GetOr("level").empty()) return Promise<>::Resolved();
    auto& players = context.Resolve<IPlayerManager>();
    const auto city = context.Resolve<ILocationManager>().GetLocationByLevelUid(params.GetOr("level"));
    const bool travels = city && city->Uid() != players.CurrentLocationUid();
    if (travels) players.SetCurrentLocation(city->Uid());

    // TODO(MapScreenController): then, if it is the current controller, wait until it is ready and visible, and resolve
    // when its move to the level ends or is declined. The move has "speed" (else 1) and is locked to the highest level
    // available. With "shouldOpen": prioritise the tag Quest and MoveToLevelAndOpenStartLevelModal under it (no tag
    // after a wait). Else MoveToLevel, with "highlight" (given and not "false"), "focusOnPlaceable" and
    // "blockModalsQueueUntilFirstInput" (on when absent)
    return GoTo(context, ScreenType::MapScreen, travels);
}

Promise<> ScrollToLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Resolved();
    // TODO(GenericHudManager): TryToHide(false) unless the current screen is MapScreen

    // TODO(MapScreenController): then, as FocusOnLevelAction, MoveToLevel of its view's location controller, with
    // "level", "speed" and "highlight", locked to the highest level available
    return GoTo(context, ScreenType::MapScreen);
}

Promise<> FocusOnLastUnlockedLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Resolved();
    // TODO(MapScreenController): then move to GetHighestAvailableToPlayLevelWithStage("level", else 1) of the current
    // city: with "shouldOpen" as FocusOnLevelAction does, else with the highlight and holding pop-ups until a touch
    return GoTo(context, ScreenType::MapScreen);
}

void OpenWanderfeed::Run(IContext& context, const ActionParams& params) {
    // TODO(PoiParameterStack): PushTransition of a POIScreenParameter with "location" and "entity"
    GoTo(context, ScreenType::POIScreen);
    context.Resolve<IPlayerManager>().Player().MarkAsVisited("Wanderfeed");
    System<Gestures>().enabled = true;
}

void OpenLatestWanderfeed::Run(IContext& context, const ActionParams& params) {
    // TODO(POIManager): if GetLastUnlockedLocation has an unlocked entity, push the last such onto the
    // PoiParameterStack and GoTo POIScreen
}

}  // namespace QFN
