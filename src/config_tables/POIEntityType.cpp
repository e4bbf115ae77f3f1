/*
 * Finds the enum member whose name matches a category in any case, and gives None for other text.
 */
#include "config_tables/POIEntityType.h"

#include "base/Strings.h"

namespace FBConfig {

POIEntityType EntityTypeOf(std::string_view category) {
    for (const POIEntityType type : QFN::EnumValues<POIEntityType>()) {
        if (type != POIEntityType::None && QFN::EqualsIgnoreCase(QFN::ToString(type), category)) return type;
    }
    return POIEntityType::None;
}

}  // namespace FBConfig
