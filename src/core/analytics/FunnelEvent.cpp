/*
 * Builds the events of a new player's first steps and passes them to the Analytics facade. The
 * item doubles as NuxName, by which LogOnce recognises a step that the saved game already has.
 */
#include "core/analytics/FunnelEvent.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/EventNames.h"

namespace QFN {

// NuxName is the item alone, so two events with the same item but different categories count as
// one step for LogOnce.
FunnelEvent::FunnelEvent(std::string_view category, std::string_view family, std::string_view item)
    : BaseEvent(Analytics::Funnel::Name, {{GenericTaxonomyProperties::Category, category},
                                          {GenericTaxonomyProperties::Family, family},
                                          {GenericTaxonomyProperties::Item, item}}),
      NuxName(item) {}

// Level "5.1", or any level with the uid "paris_tc101", counts as "5.2"; its item becomes "5_2"
// and its attribution name "f_nux_enter_level_5_2". Level "12" is not in the list, so
// ShouldBeRecord is false and LogOnce does nothing.
FunnelEvent FunnelEvent::FunnelEventWithLevel(std::string_view levelName, std::string_view levelUid) {
    constexpr std::array LevelSteps{"1", "2", "3", "4", "5", "5.1", "5.2", "6", "7", "8", "9", "10", "11", "15", "20"};
    const std::string_view step = levelName == "5.1" || levelUid == "paris_tc101" ? "5.2" : levelName;
    FunnelEvent event(Analytics::Funnel::Category::Nux, Analytics::Funnel::Family::Nux1, ReplaceAll(step, ".", "_"));
    // Looks up the dotted `step`, as the list is written; the item's "5_2" would not be found.
    event.ShouldBeRecord = std::ranges::count(LevelSteps, step) > 0;
    event.AppsFlyerCompatible = true;
    return event;
}

std::string FunnelEvent::GetAppsFlyerEventName() const { return "f_nux_enter_level_" + NuxName; }

void FunnelEvent::Log() const { Analytics::LogEvent(*this); }

}  // namespace QFN
