#include "ui/framework/modals/ModalPriorityFilter.h"
#include "liveops/leaderboards/WeeklyTournamentEndModalPriorityHandler.h"

#include "economy/promotions/PromotionPriorityHandler.h"
#include "economy/store/offers/TipJar.h"
#include "liveops/daily/DailyEventPriorityHandlers.h"
#include "liveops/events/GameEventPriorityHandlers.h"
#include "liveops/quests/AdLootboxModalPriorityHandler.h"
#include "liveops/races/RaceEventModalPriorityHandler.h"
#include "platform/deeplink/DeeplinkPriorityHandler.h"
#include "world/passport/PassportPriorityHandlers.h"

namespace QFN {
namespace {

void AddUrgent(SelectorPriorityHandler& root) {
    root.Add<Deeplink::DeeplinkPriorityHandler>();

    root.Add<PromotionPriorityHandler>(PromotionAutoShowPriority::High);
}

void AddAnnouncements(SequencePriorityHander& sequence) {
    sequence.Add<DailyTriviaModalPriorityHandler>();
    sequence.Add<GameEventStartModalPriorityHandler>();
    sequence.Add<DailyEventStartModalPriorityHandler>();
    sequence.Add<DailyEventInProgressModalPriorityHandler>();
    sequence.Add<RaceEventModalPriorityHandler>();
}

/// The city map asks the event end by itself; the mayor screen asks it inside a sequence of its own.
void AddEventsAndOffers(SelectorPriorityHandler& root, bool eventEndInSequence) {
    if (eventEndInSequence)
        root.Add<SequencePriorityHander>().Add<GameEventEndModalPriorityHandler>();
    else
        root.Add<GameEventEndModalPriorityHandler>();
    AddAnnouncements(root.Add<SequencePriorityHander>());
    root.Add<PromotionPriorityHandler>(PromotionAutoShowPriority::Low);

    root.Add<TipJarModalCollectPriorityHandler>();

    root.Add<TipJarModalOpenStorePriorityHandler>();
    root.Add<AdLootboxModalPriorityHandler>();
}

void AddLastResort(SelectorPriorityHandler& root) { root.Add<PassportModalCityReopen>(); }

}  // namespace

bool ModalPriorityHandlerBase::IsFirstVisitInThisSession(ScreenType screen) const {
    return ScreensManager->GetVisitsCountPerSession(screen) < 2;
}

bool SequencePriorityHander::ShouldShow(ScreenType currentScreen) {
    _chosen.clear();
    for (const auto& handler : _handlers) {
        if (!handler->ShouldShow(currentScreen)) continue;
        _chosen.push_back(handler.get());
        if (StopsAtFirst()) break;
    }
    return !_chosen.empty();
}

Routine SequencePriorityHander::Show() {
    for (const std::vector chosen = _chosen; ModalPriorityHandlerBase * handler : chosen) co_await handler->Show();
}

void ModalPriorityFilter::InitializeByContext(IContext& context) {
    RootHandler = std::make_shared<SelectorPriorityHandler>(context);
    Initialize(*RootHandler);
}

Routine ModalPriorityFilter::Run(std::shared_ptr<ModalPriorityHandlerBase> root, ScreenType screen) {
    if (root->ShouldShow(screen)) co_await root->Show();
}

void GlobeModalPriorityFilter::Initialize(SelectorPriorityHandler& root) {
    AddUrgent(root);
    AddLastResort(root);
}

void MapModalPriorityFilter::Initialize(SelectorPriorityHandler& root) {
    AddUrgent(root);
    root.Add<PassportLocationClaimPriorityHandler>();
    root.Add<MayorEventModalPriorityHandler>();
    root.Add<WeeklyTournamentEndModalPriorityHandler>();
    AddEventsAndOffers(root, false);
    AddLastResort(root);
}

void MayorMapModalPriorityFilter::Initialize(SelectorPriorityHandler& root) {
    AddUrgent(root);
    AddEventsAndOffers(root, true);
    AddLastResort(root);
}

}  // namespace QFN
