/*
 * Lists the members of each entry struct for the TypeBuilder, one Describe per struct. A member
 * added to a struct has to be added to its list here as well.
 */
#include "config/local/LocalConfigEntries.h"

#include "engine/runtime/TypeBuilder.h"

namespace QFN::LocalConfigs {

void LevelLink::Describe(TypeBuilder<LevelLink>& type) { QFN_MEMBERS(Center, Points); }

void LevelConfigEntry::Describe(TypeBuilder<LevelConfigEntry>& type) {
    // Uid is inherited from LocalConfigEntryBase, which has no Describe of its own, so each
    // entry's list names it again.
    QFN_MEMBERS(Uid, FileNames, Position, Links, Size, ScoreCoefs);
}

void POIContentConfigEntry::Describe(TypeBuilder<POIContentConfigEntry>& type) {
    QFN_MEMBERS(Uid, POIEntityUid, Row, Column, AspectRatio, Category, ImageUrl, VideoUrl, TextUrl, SocialUrl,
                SocialUrlName, AuthorAvatarUrl, PreviewText, TitleText);
}

void POIEntityConfigEntry::Describe(TypeBuilder<POIEntityConfigEntry>& type) {
    QFN_MEMBERS(Uid, Name, Type, SortOrder, POILocationUid, Icon, SubName, MapIcon);
}

void POILocationConfigEntry::Describe(TypeBuilder<POILocationConfigEntry>& type) {
    QFN_MEMBERS(Uid, Name, Country, TextUid, CountryName);
}

}  // namespace QFN::LocalConfigs
