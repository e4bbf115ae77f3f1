/*
 * Fills the root selector of three screens with pop-up handlers, urgent ones first and the
 * passport reopening last. The Initialize methods are built from shared helpers, so a handler
 * added to a helper reaches each screen that calls it, at the place of that call.
 */
#include "world/ModalPriorityFilters.h"

#include "economy/promotions/PromotionPriorityHandler.h"
#include "economy/store/offers/TipJar.h"
#include "liveops/daily/DailyEventPriorityHandlers.h"
#include "liveops/events/GameEventPriorityHandlers.h"
#include "liveops/leaderboards/WeeklyTournamentEndModalPriorityHandler.h"
#include "liveops/quests/AdLootboxModalPriorityHandler.h"
#include "liveops/races/RaceEventModalPriorityHandler.h"
#include "ui/deeplink/DeeplinkPriorityHandler.h"
#include "world/passport/PassportPriorityHandlers.h"

namespace QFN {
namespace {

void AddUrgent(SelectorPriorityHandler& root) {
    root.Add<Deeplink::DeeplinkPriorityHandler>();

    // AddEventsAndOffers adds the same handler type again with Low, so on the two maps promotions
    // stand both before and after the events.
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
    // The announcements form one sequence, which takes a single place in the root between the
    // event end and the low promotions.
    AddAnnouncements(root.Add<SequencePriorityHander>());
    root.Add<PromotionPriorityHandler>(PromotionAutoShowPriority::Low);

    root.Add<TipJarModalCollectPriorityHandler>();

    root.Add<TipJarModalOpenStorePriorityHandler>();
    root.Add<AdLootboxModalPriorityHandler>();
}

void AddLastResort(SelectorPriorityHandler& root) { root.Add<PassportModalCityReopen>(); }

}  // namespace

void GlobeModalPriorityFilter::Initialize(SelectorPriorityHandler& root) {
    AddUrgent(root);
    // The globe goes without events and offers.
    AddLastResort(root);
}

void MapModalPriorityFilter::Initialize(SelectorPriorityHandler& root) {
    AddUrgent(root);
    // These three handlers are added for the city map alone, ahead of the block it shares with the
    // mayor screen.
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
