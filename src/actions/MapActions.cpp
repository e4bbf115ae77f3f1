#include "actions/MapActions.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/Strings.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "hud/GenericHudManager.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LevelSelection.h"
#include "world/cities/LocationManager.h"
#include "world/map/screen/MapScreenController.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"

namespace QFN {
namespace {

bool IsCardToPlay(IContext& context, std::string_view levelUid) {
    const auto city = context.Resolve<IPlayerManager>().CurrentLocation();
    const std::string card = city ? city->GetCardForLevel(levelUid) : "";
    const auto state = card.empty() ? nullptr : city->GetCardState(card);
    return state && state->StateType() == TradingCardStateType::AvailableToPlay;
}

/// The map is up once its view is there and shown.
bool IsUp(const MapScreenController& map) { return map.IsReady() && map.MapView()->IsVisible(); }

/// Checks once a frame until the map is up, then moves. A map gone meanwhile moves nothing.
Routine WhenUp(Ref<MapScreenController> map, std::function<void()> move) {
    co_await Until([&] { return !map || IsUp(*map); });
    move();
}

/// How the camera is asked to move.
enum class MapMove { ToLevel, ToLevelAndOpen, Scroll };

/// Once the map screen is current: when its map is up, at once or as soon as it is, unless it `waits` for nothing.
/// Resolves when the move ends, or is declined.
Promise<> MoveOnMap(IContext& context, MoveToLevelSettings move, MapMove how, bool waits = true) {
    auto* map = dynamic_cast<MapScreenController*>(context.Resolve<IScreensManager>().GetCurrentController());
    if (!map) return Promise<>::Resolved();
    // A trading card's level has no stage until it is won, yet a card open to play is as available as the road's next
    // level: the lock keeps it, or a move to the card would stop at the road's next level.
    if (IsCardToPlay(context, move.LevelUid)) move.ShouldLockByHighestAvailalbeToPlayLevel = false;
    const Promise<> done;
    move.SetCompleteCallback([done] { done.Resolve(); });
    const auto start = [context = Ref(&context), map = Ref(map), move, how, done](bool waited) {
        if (!map) return done.Resolve();
        bool moves = true;
        switch (how) {
            case MapMove::ToLevel: moves = map->MoveToLevel(move); break;
            // Only a map that was up at once puts the level's pop-up first: one that came up later opens it among the
            // others, untagged.
            case MapMove::ToLevelAndOpen:
                if (!waited) context->Resolve<IModalsManager>().PrioritizeNextModalWithTag(ModalsTags::Quest);
                moves = map->MoveToLevelAndOpenStartLevelModal(move, waited ? "" : ModalsTags::Quest);
                break;
            // A scroll is the camera's alone, so it moves also while a lesson holds the map.
            case MapMove::Scroll: map->MapView()->GetLocationController().MoveToLevel(move); break;
        }
        if (!moves) done.Resolve();
    };
    if (!waits || IsUp(*map)) {
        start(false);
    } else if (const auto executor = context.TryResolve<ICoroutineExecutor>()) {
        executor->StartCoroutine(map, WhenUp(map, [start] { start(true); }));
    } else {
        StartRoutine(map, WhenUp(map, [start] { start(true); }));
    }
    return done;
}

MoveToLevelSettings MoveFrom(const ActionParams& params) {
    return MoveToLevelSettings(params.GetOr("level"))
        .SetFocusingSpeedMultiplier(ParseNumber<float>(params.GetOr("speed")).value_or(1))
        .LockByHighestAvailalbeToPlayLevel();
}

bool Highlights(const ActionParams& params) {
    return params.contains("highlight") && params.at("highlight") != "false";
}

}  // namespace

Promise<> FocusOnLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.GetOr("level").empty()) return Promise<>::Resolved();
    auto& players = context.Resolve<IPlayerManager>();
    const auto city = context.Resolve<ILocationManager>().GetLocationByLevelUid(params.GetOr("level"));
    const bool travels = city && city->Uid() != players.CurrentLocationUid();
    if (travels) players.SetCurrentLocation(city->Uid());

    const bool opensLevel = params.GetOr("shouldOpen") == "true";
    MoveToLevelSettings move = MoveFrom(params);
    if (!opensLevel) {
        move.ShowFX(Highlights(params))
            .FocusOnPlaceable(params.GetOr("focusOnPlaceable") == "true")
            .BlockModalsByUserInput(params.GetOr("blockModalsQueueUntilFirstInput", "true") == "true");
    }
    return ChangeScreenTo(context, ScreenType::MapScreen, travels)
        .Then(context, [context = Ref(&context), move, opensLevel] {
            return MoveOnMap(*context, move, opensLevel ? MapMove::ToLevelAndOpen : MapMove::ToLevel);
        });
}

Promise<> ScrollToLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Resolved();
    if (context.Resolve<IScreensManager>().GetCurrentScreenType() != ScreenType::MapScreen)
        context.Resolve<GenericHudManager>().TryToHide(false);

    return ChangeScreenTo(context, ScreenType::MapScreen).Then(context, [context = Ref(&context), params] {
        return MoveOnMap(*context, MoveFrom(params).ShowFX(Highlights(params)), MapMove::Scroll);
    });
}

Promise<> FocusOnLastUnlockedLevelAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Resolved();
    return ChangeScreenTo(context, ScreenType::MapScreen).Then(context, [context = Ref(&context), params] {
        const int stage = ParseNumber<int>(params.GetOr("level")).value_or(1);
        const bool opensLevel = params.GetOr("shouldOpen") == "true";
        const auto city = context->Resolve<IPlayerManager>().CurrentLocation();
        MoveToLevelSettings move(LevelSelectionHelper::GetHighestAvailableToPlayLevelWithStage(stage, *city));
        // This one moves at once, whether or not the map is up yet.
        if (opensLevel) return MoveOnMap(*context, move, MapMove::ToLevelAndOpen, false);
        return MoveOnMap(*context, move.ShowFX(true).BlockModalsByUserInput(true), MapMove::ToLevel, false);
    });
}

void OpenWanderfeed::Run(IContext& context, const ActionParams& params) {
    POIScreenParameter parameter;
    parameter.SetLocation(params.GetOr("location"));
    parameter.SetEntity(params.GetOr("entity"));
    context.Resolve<PoiParameterStack>().PushTransition(parameter);
    ChangeScreenTo(context, ScreenType::POIScreen);
    context.Resolve<IPlayerManager>().Player().MarkAsVisited("Wanderfeed");
    System<Gestures>().enabled = true;
}

void OpenLatestWanderfeed::Run(IContext& context, const ActionParams& params) {
    auto& poiManager = context.Resolve<POIManager>();
    const auto city = poiManager.GetLocation(context.Resolve<ILocationManager>().GetLastUnlockedLocation());
    if (!city) return;
    POIEntityPtr latest;
    for (const auto& entity : city->AllEntities()) {
        if (entity->IsUnlocked()) latest = entity;
    }
    if (!latest) return;
    POIScreenParameter parameter;
    parameter.SetEntity(latest->Uid());
    context.Resolve<PoiParameterStack>().PushTransition(parameter);
    ChangeScreenTo(context, ScreenType::POIScreen);
}

}  // namespace QFN
