/*
 * Turns named actions and their string parameters into pop-ups. The Run and Execute methods look
 * up the builder or manager they need in the context, read what they use of the parameters and
 * pass the request on. An Execute returns a promise that stands for the end of its pop-up, and one
 * that is already resolved when there is nothing to open, so a waiting caller is not held up. A
 * Run returns once the request is made. Where there is a CanBeExecuted, it answers beforehand
 * whether the link has something to open, largely through the same lookups as its Run.
 */
#include "actions/ModalActions.h"

#include "liveops/daily/IDailyEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/trivia/DailyTriviaManager.h"

#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/screens/IScreensManager.h"
#include "economy/promotions/PromotionManager.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/EndlessTreasure.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/races/IRaceEventManager.h"
#include "log/BDebug.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/map/screen/MapScreenController.h"
#include "world/narrative/Dialog.h"
#include "world/narrative/DialogModal.h"
#include "world/passport/PassportManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/map/MapPoiPopupController.h"
#include "world/poi/selfie/ArtSelfieModal.h"

namespace QFN {

namespace {

/// The dialog joins the pop-ups only once its view is ready, so that nothing waits behind the lock while it loads.
Routine ShowWhenReady(Ref<DialogModalController> dialog, ShowMode showMode, std::string tag, ModalSetupParams setup) {
    // The wait also ends when the dialog is gone, which is why the next line tests it again before
    // use. The parameters are taken by value because a coroutine outlives the call that started
    // it, and references to the caller's locals would dangle.
    co_await Until([&] { return !dialog || dialog->IsReady(); });
    if (dialog) dialog->ShowModal(showMode, std::move(tag), std::move(setup));
}

}  // namespace

// The promise returned at the end is resolved by the callback inside the setup, not by this
// method. An invalid dialog uid or a view that could not be made returns a resolved promise
// instead.
Promise<> ShowDialogAction::Execute(IContext& context, const ActionParams& params) {
    const std::string dialogUid = params.GetOr("dialogUid");
    if (!DialogUtility::IsValid(context.Resolve<IConfig>().Get<PBConfig::NarrativeDialogConfig>(), dialogUid))
        return Promise<>::Resolved();
    const Ref<DialogModalController> dialog =
        context.Resolve<IModalsBuilder>().CreateModalView<DialogModalController>(ModalsType::DialogModal);
    if (!dialog) return Promise<>::Resolved();
    const std::string tag = params.Tag(ModalsTags::Quest);
    // The callback holds a copy, and resolving that copy resolves the promise the caller received,
    // so the two must share their state.
    Promise<> ended;
    auto setup = std::make_shared<DialogModalSetupParams>(dialogUid, [ended] { ended.Resolve(); });
    // Quest is put in once more when the tag comes out empty, so the dialog is never queued
    // without a tag.
    StartRoutine(context, ShowWhenReady(dialog, params.Mode(), tag.empty() ? ModalsTags::Quest : tag, setup));
    return ended;
}

namespace {

/// The map's view may still be loading when its screen is shown.
Routine ShowWhenMapIsUp(Ref<IContext> context, Ref<MapPoiPopupController> popup, POILevelData data) {
    // Four things must hold in the same check: the pop-up is ready, the current screen is the map,
    // the map has its view, and that view is active in the tree. The cast gives null while another
    // screen is current, which counts as not yet.
    const auto mapIsUp = [&] {
        const auto* map =
            dynamic_cast<MapScreenController*>(context->Resolve<IScreensManager>().GetCurrentController());
        return popup && popup->IsReady() && map && map->MapView() && map->MapView()->GetNode().IsActiveInTree();
    };
    co_await Until(mapIsUp);
    // The controller is looked up afresh, since the condition above keeps its own pointer to
    // itself. The pop-up is not passed on; the map is given only the data.
    if (auto* map = dynamic_cast<MapScreenController*>(context->Resolve<IScreensManager>().GetCurrentController()))
        map->ShowPOIModalUnlocked(data);
}

}  // namespace

// Moves to the map first and opens the pop-up there. The returned promise resolves when the pop-up
// closes, or earlier if the context has gone by the time the map screen has been shown.
Promise<> OpenUnlockedPOIModalAction::Execute(IContext& context, const ActionParams& params) {
    if (params.empty()) return Promise<>::Resolved();
    const std::string levelUid = params.GetOr("level");
    // An unknown level and a level without a point of interest end alike: one logged error and a
    // resolved promise.
    const auto level = context.Resolve<IConfig>().Get<FBConfig::LevelConfig>().Find(levelUid);
    if (!level || level.PoiEntityUid().empty()) {
        BDebug::LogError(LogCat::Poi, "Trying to find POI for level {} but POI uid is null or empty in the LevelConfig",
                         levelUid);
        return Promise<>::Resolved();
    }
    const POILevelData data{.LevelUid = levelUid,
                            .LevelStage = 0,
                            .POIEntity = context.Resolve<POIManager>().GetEntity(std::string(level.PoiEntityUid()))};
    const auto popup =
        context.Resolve<IModalsBuilder>().CreateModalView<MapPoiPopupController>(ModalsType::MapPoiPopup);
    if (!popup) return Promise<>::Resolved();
    const Promise<> closed;
    // The continuation below runs later, when the context may no longer exist. This reference is
    // tested there, where a captured plain reference could not be.
    Ref<IContext> actionContext = &context;
    ShowScreenAction().Execute(context, "Map").Then(popup.Get(), [actionContext, popup, data, closed] {
        // Attached before the pop-up is shown, so that no close can be missed. The handler takes
        // itself off at the first close, so a later one does not reach this promise.
        popup->OnClose.Add(popup.Get(), [popup, closed] {
            popup->OnClose.RemoveAll(popup.Get());
            closed.Resolve();
        });
        // Without a context the pop-up cannot be shown and would never close, so the promise has
        // to be resolved here.
        if (!actionContext) return closed.Resolve();
        StartRoutine(*actionContext, ShowWhenMapIsUp(actionContext, popup, data));
    });
    return closed;
}

// Only the presence of the key is tested, so an empty promotion_uid still goes to the manager. The
// same promise goes to the manager and to the caller, and after that call this method leaves it
// alone.
Promise<> ShowPromotionAction::Execute(IContext& context, const ActionParams& params) {
    if (!params.contains("promotion_uid")) {
        BDebug::LogDebugError("Couldn't open promotions modal because promotion_uid wasn't specified in simple action");
        return Promise<>::Resolved();
    }
    Promise<> hidden;
    context.Resolve<PromotionManager>().ShowPromotionModal(params.GetOr("promotion_uid"), hidden);
    return hidden;
}

void OpenSettingsModal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IModalsBuilder>().ShowModal(ModalsType::SettingsModal);
}

void OpenSaveProgressModal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IModalsBuilder>().ShowModal(ModalsType::SaveProgress);
}

// The show mode is fixed to Delayed; a mode among the parameters is not read.
void OpenDailyEventModal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<IDailyEventManager>().ShowDailyEventModal(false, params.Tag(ModalsTags::CaptainQuest), false,
                                                              ShowMode::Delayed);
    System<Gestures>().enabled = true;
}

void OpenArtSelfieModal::Run(IContext& context, const ActionParams& params) {
    // Has to precede ShowModal, as it concerns the next modal with the tag.
    context.Resolve<IModalsManager>().PrioritizeNextModalWithTag(ModalsTags::News);
    const auto selfie =
        context.Resolve<IModalsBuilder>().CreateModalView<ArtSelfieModalController>(ModalsType::ArtSelfie);
    if (!selfie) return;
    selfie->ShowSource = "simple_action";
    selfie->ShowModal(ShowMode::Delayed, params.Tag(ModalsTags::News));
}

// Without a category the regular one opens. A name that fits no category throws, and does so
// before the purchase path gets its step.
void OpenStoreModal::Run(IContext& context, const ActionParams& params) {
    const std::string name = params.GetOr("category");
    StoreCategory category = StoreCategory::Regular;
    if (!name.empty()) {
        const auto parsed = std::ranges::find_if(EnumValues<StoreCategory>(), [&](StoreCategory value) {
            // Compares without regard to case, and over the full length: "regular" and "REGULAR"
            // both match Regular, while "reg" does not.
            return std::ranges::equal(ToString(value), name,
                                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        });
        if (parsed == EnumValues<StoreCategory>().end())
            throw std::invalid_argument(fmt::format("No store category is named {}", name));
        category = *parsed;
    }
    // A link that opens nothing leaves no step on the way to a purchase.
    PurchasePath::Append("action");
    const auto store = context.Resolve<IModalsBuilder>().CreateModalView<StoreModalController>(ModalsType::Store);
    if (store) store->Show(category, false, ShowMode::Delayed, params.Tag(ModalsTags::Iap));
}

// Without a uid the manager is asked for "default". The step goes on the path first, so that it is
// there before the pop-up can lead to a purchase.
void OpenEndlessTreasureModal::Run(IContext& context, const ActionParams& params) {
    PurchasePath::Append("action");
    context.Resolve<EndlessTreasureManager>().ShowModal(params.GetOr("uid", "default"));
}

// What counts is that "announcement" is not empty, whatever it says: even "false" brings up the
// announcement.
void OpenPassportModal::Run(IContext& context, const ActionParams& params) {
    auto& passport = context.Resolve<PassportManager>();
    if (!params.GetOr("announcement").empty())
        passport.ShowAnnouncement();
    else
        passport.ShowPassportModal();
}

namespace {

/// What the link names: its "uid", which "default" turns into the daily tour's city; without one the foremost event
/// that shows on the HUD, else the foremost race, else the daily tour's city. Empty when that names nothing.
std::string EventUid(IContext& context, const ActionParams& params) {
    const std::string tourCity = context.Resolve<IDailyEventManager>().GetCurrentDailyEventLocationUid();
    if (params.contains("uid")) {
        // A "uid" that is present but empty is returned as it is and does not fall back to the
        // events, so such a link opens nothing.
        const std::string uid = params.GetOr("uid");
        return uid == "default" ? tourCity : uid;
    }
    const GameEventBase* gameEvent = context.Resolve<IGameEventManager>().GetHighestPriorityEvent(
        [](GameEventBase& candidate) { return candidate.ShouldShowHudIcon(); });
    // An event with an empty uid is passed over as if there were none, and the search goes on to
    // the races.
    if (gameEvent && !gameEvent->Uid().empty()) return gameEvent->Uid();
    if (const RaceEvent* race = context.Resolve<IRaceEventManager>().GetHighestPriorityEvent()) return race->Uid();
    return tourCity;
}

// Null when the uid is not a race's; the callers use that to try the next kind.
RaceEvent* RaceOf(IContext& context, const std::string& uid) {
    auto& races = context.Resolve<IRaceEventManager>();
    return races.IsRace(uid) ? races.GetRaceEvent(uid) : nullptr;
}

// Both callers rule out an empty uid first. Without that, an empty uid would match whenever the
// daily tour has no city.
bool IsTourCity(IContext& context, const std::string& uid) {
    return uid == context.Resolve<IDailyEventManager>().GetCurrentDailyEventLocationUid();
}

}  // namespace

// The kinds are tried in a fixed order of event, race and tour city, and the first that knows the
// uid is opened. A uid that none of them knows opens nothing, but gestures are switched on all the
// same.
void OpenGameEventModal::Run(IContext& context, const ActionParams& params) {
    if (const std::string uid = EventUid(context, params); !uid.empty()) {
        if (context.Resolve<IGameEventManager>().FindGameEventByUid(uid)) {
            context.Resolve<IGameEventManager>().ShowEvent(uid, params.Mode());
        } else if (RaceEvent* race = RaceOf(context, uid)) {
            context.Resolve<IRaceEventManager>().ShowRace(*race, params.Mode(), RaceInfoOpeningReason::Start, false);
        } else if (IsTourCity(context, uid)) {
            context.Resolve<IDailyEventManager>().ShowDailyEventModal(false, {}, true, params.Mode());
        }
    }
    System<Gestures>().enabled = true;
}

// Stricter than Run, which does not ask about icons: an event or race counts here only while its
// icon shows. One without its icon does not end the search, so the uid may still pass as the
// tour's city.
bool OpenGameEventModal::CanBeExecuted(IContext& context, const ActionParams& params) {
    const std::string uid = EventUid(context, params);
    if (uid.empty()) return false;
    if (const GameEventBase* gameEvent = context.Resolve<IGameEventManager>().FindGameEventByUid(uid);
        gameEvent && gameEvent->ShouldShowHudIcon())
        return true;
    if (const RaceEvent* race = RaceOf(context, uid); race && race->ShouldShowIcon()) return true;
    return IsTourCity(context, uid);
}

void OpenBasketModal::Run(IContext& context, const ActionParams& params) {
    auto& baskets = context.Resolve<IAPBasketManager>();
    const auto basket = baskets.Find(params.GetOr("basketUid"));
    if (!basket) return;
    // The state is brought up to date before it is read, so that a basket bought in the meantime
    // is not offered again. The purchase path gets its step only after both tests have passed.
    basket->RefreshState();
    if (basket->State() != BasketState::NotPurchased) return;
    PurchasePath::Append("action");
    baskets.BuyBasket(basket, params.Tag(ModalsTags::Iap), params.Mode());
}

// Besides the basket's state this asks for a ready store, which Run does not. It is not a pure
// query, since it refreshes the basket.
bool OpenBasketModal::CanBeExecuted(IContext& context, const ActionParams& params) {
    auto& baskets = context.Resolve<IAPBasketManager>();
    const auto basket = baskets.Find(params.GetOr("basketUid"));
    if (!basket || !baskets.IsStoreReady()) return false;
    basket->RefreshState();
    return basket->State() == BasketState::NotPurchased;
}

void OpenDailyTriviaModal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<DailyTriviaManager>().Show(params.Mode());
}

bool OpenDailyTriviaModal::CanBeExecuted(IContext& context, const ActionParams& params) {
    const auto& trivia = context.Resolve<DailyTriviaManager>();
    // A trivia pop-up that is already showing makes the link unavailable, so a second one is not
    // put on top.
    return trivia.IsInitialized() && !trivia.IsLocked() &&
           !context.Resolve<IModalsManager>().IsShowingModal(ModalsType::DailyTrivia);
}

// The tag is always Social; only the mode comes from the parameters.
void OpenWeeklyLeaderboardModal::Run(IContext& context, const ActionParams& params) {
    context.Resolve<ILeaderboardManager>().ShowLeaderboard(LeaderboardFilter::PlayersWeekly, params.Mode(),
                                                           ModalsTags::Social);
}

bool OpenWeeklyLeaderboardModal::CanBeExecuted(IContext& context, const ActionParams& params) {
    auto& leaderboards = context.Resolve<ILeaderboardManager>();
    // The board may be null, so it is tested before the next line asks whether it is active now.
    if (!leaderboards.IsWeeklyTournamentUnlocked() || !leaderboards.GetEventLeaderBoard()) return false;
    return leaderboards.GetEventLeaderBoard()->ActiveTimeNow();
}

}  // namespace QFN
