/*
 * Maps a point-of-interest type to its fallback icon and its two text ids. Both text lookups read
 * one table, which is built once and never changed. Neither lookup fails: a type without an id
 * yields a sentence that names the type.
 */
#include "world/poi/POIEntityTypeExtensions.h"

#include <map>

namespace QFN::POIEntityTypeExtensions {
namespace {

// Both views point at string literals, which last as long as the program. An empty view means that
// the type has no such text.
struct TypeTexts {
    std::string_view name;
    std::string_view explanation;
};

const std::map<POIEntityType, TypeTexts>& Texts() {
    // A static local is built at the first call, so the table is ready even for callers that run
    // during static initialization.
    static const std::map<POIEntityType, TypeTexts> texts{
        {POIEntityType::Wonder, {"POIENTITY_TYPE_WONDER", "POI_TYPE_MONUMENT"}},
        {POIEntityType::People, {"POIENTITY_TYPE_PEOPLE", "POI_TYPE_PEOPLE"}},
        {POIEntityType::LandMark, {"POIENTITY_TYPE_LANDMARK", "POI_TYPE_MONUMENT"}},
        {POIEntityType::LandScape, {"POIENTITY_TYPE_LANDSCAPE", "POI_TYPE_LANDSCAPE"}},
        {POIEntityType::Gourmet, {"POIENTITY_TYPE_GOURMET", {}}},
        {POIEntityType::Adventure, {"POIENTITY_TYPE_ADVENTURE", {}}},
        {POIEntityType::Pop, {"POIENTITY_TYPE_POP", {}}},
        {POIEntityType::Silly, {"POIENTITY_TYPE_SILLY", {}}},
        {POIEntityType::Flavor, {"POIENTITY_TYPE_FLAVOR", "POI_TYPE_FLAVOR"}},
        {POIEntityType::DailyEvent, {"POI_TYPE_DAILY_EVENT", "POI_TYPE_DAILY_EVENT"}},
        {POIEntityType::WeeklyStory, {"POI_TYPE_WEEKLY_STORY", "POI_TYPE_WEEKLY_STORY"}},
    };
    return texts;
}

/// A value without a member of its own is written as its number.
std::string NameOf(POIEntityType type) {
    return type == POIEntityType::None ? std::to_string(ToUnderlying(type)) : ToString(type);
}

}  // namespace

std::string ToNoImageIconName(POIEntityType type) {
    return type == POIEntityType::DailyEvent ? "Blogger_Icon" : "Fauna_Icon";
}

std::string ToLocalizationKey(POIEntityType type) {
    const auto found = Texts().find(type);
    if (found != Texts().end() && !found->second.name.empty()) return std::string(found->second.name);
    return "loc not found for " + NameOf(type);
}

std::string ToExplanationLocalizationKey(POIEntityType type) {
    const auto found = Texts().find(type);
    // Gourmet, for example, is in the table but has an empty explanation, so it falls through to
    // the message below, just like a type that is not listed.
    if (found != Texts().end() && !found->second.explanation.empty()) return std::string(found->second.explanation);
    return "type exp loc not found for " + NameOf(type);
}

}  // namespace QFN::POIEntityTypeExtensions
