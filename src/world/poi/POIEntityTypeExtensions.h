#pragma once

#include <string>

#include "config_tables/POIEntityType.h"

namespace QFN::POIEntityTypeExtensions {

using FBConfig::POIEntityType;

[[nodiscard]] inline bool IsPerson(POIEntityType type) { return type == POIEntityType::People; }
/// The picture of an entity whose config names none.
[[nodiscard]] std::string ToNoImageIconName(POIEntityType type);
/// Text ids; a type without one gets a text id that the localization reports as missing.
[[nodiscard]] std::string ToLocalizationKey(POIEntityType type);
[[nodiscard]] std::string ToExplanationLocalizationKey(POIEntityType type);

}  // namespace QFN::POIEntityTypeExtensions
