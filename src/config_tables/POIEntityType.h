#pragma once

#include "base/Enum.h"
#include "config_tables/POITables.h"

namespace FBConfig {

/// The kind of a point of interest, which its `category` names; `None` where it names none of these.
QFN_ENUM(POIEntityType, int, None, Wonder, People, LandMark, LandScape, Gourmet, Adventure, Pop, Silly, Flavor,
         Decoration, DailyEvent, WeeklyStory);

/// A member's name, in any case; a number or anything else is `None`.
[[nodiscard]] POIEntityType EntityTypeOf(std::string_view category);
[[nodiscard]] inline POIEntityType EntityTypeOf(const POIEntityConfigT& entity) {
    return EntityTypeOf(entity.Category);
}

}  // namespace FBConfig
