#pragma once

#include <string_view>

namespace QFN {

/// The events config of a week in which the harbour's days are the mayor's event of Paris, every day from the tenth
/// level on, as a test serves it with `ServeConfig("GameEventConfig", …)`.
inline constexpr std::string_view HarbourAsMayorEvents =
    "harbourdays: {GameplayType: Mayor, SchedulingType: Weekday, "
    "WeekdaysSchedule: 'Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Sunday', DurationInDays: 7, "
    "RequiredLevelUid: paris10, DisplayName: GE_HARBOUR_NAME, ShortName: GE_HARBOUR_SHORT, "
    "DisplayDescription: GE_HARBOUR_DESC, CharacterSpriteName: harbourdays_icon}";

}  // namespace QFN
