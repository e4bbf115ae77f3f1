/*
 * Ties the members of the travel records to field numbers, one list per struct, for the codec to
 * work from. Records that extend PBConfig declare no Uid themselves: their number 1 is the one
 * they inherit. Nested records such as Fragment, POITableCell or LevelReward have no such base and
 * get lists of their own, so a change to one of them reaches the configs that hold it.
 */
#include "config_records/TravelRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(Fragment, (1, Uid), (2, Size));
QFN_FIELDS(LocationsPanelSettings, (1, Thumbnail), (2, LockedThumbnail), (3, FillerOverride), (4, M3));
// The two sizes, the marker point and the panel settings are optional members, so a missing one
// differs from one full of zeros. NumberOfFragments is a field of its own and is not derived here
// from the length of Fragments.
QFN_FIELDS(LocationConfig, Extends<PBConfig>(), (1, Uid), (2, Fragments), (3, FragmentSize), (4, CityListImageName),
           (5, CityListLockedImage), (6, POIImageName), (7, LocationName), (8, MarkerPoint), (9, POIUid),
           (10, CityOrder), (11, FlagImage), (12, AvailableSkins), (13, IconName), (14, LocationText),
           (15, IsComingSoon), (16, TransitionPrefab), (17, BGMusicId), (18, AssetPrefix), (19, NumberOfFragments),
           (20, LastFragmentSize), (21, LocationsPanelSettings), (22, CompletionReward));
QFN_FIELDS(PeopleConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Title), (4, Hashtags), (5, Bio), (6, FunFacts),
           (7, Image), (8, Location));
QFN_FIELDS(POILocationConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Entities), (4, Country), (5, TextUid),
           (6, CountryName));
QFN_FIELDS(POITableCell, (1, ContentUid), (2, Row), (3, Column));
QFN_FIELDS(POITable, (1, Cells));
QFN_FIELDS(POIEntityConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, Category), (4, Type), (5, Text), (6, Icon),
           (7, MapIcon), (8, Table), (9, RelatedBuildingUid), (10, SubName), (11, SortOrder), (12, POILocationUid),
           (13, Thumbnail));
// Row and Column stand here as well as in POITableCell, and these lists do nothing to keep the two
// in step.
QFN_FIELDS(POIContentConfig, Extends<PBConfig>(), (1, Uid), (2, AspectRatio), (3, ImageUrl), (4, VideoUrl),
           (5, TextUrl), (6, Category), (7, SocialUrl), (8, SocialUrlName), (9, TitleText), (10, SubTitleText),
           (11, PreviewText), (12, AuthorAvatarUrl), (13, POIEntityUid), (14, Row), (15, Column));
// A number goes with its member, not with the position in the list: 3 is skipped, so MapPrefab
// comes third but has 4.
QFN_FIELDS(POICategoryConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (4, MapPrefab), (5, MapPrefabContent));
QFN_FIELDS(POITextConfig, Extends<PBConfig>(), (1, Uid), (2, Citation), (3, Author));
QFN_FIELDS(PassportGameEventConfig, (1, GameEventUid), (2, FallbackDisplayName), (3, PositionIndex), (4, IsActive),
           (5, FullProgressReward), (6, MilestoneCompletion), (7, HandwritingSubtitleLocKey),
           (8, HandwritingAuthorLocKey));
QFN_FIELDS(PassportConfig, Extends<PBConfig>(), (1, Uid), (2, GameEventsSettings));
QFN_FIELDS(LevelReward, (1, Regular), (2, Worker), (3, Resources));
// The numbers 15, 17 and 18 are left out, and the members after each gap keep theirs.
QFN_FIELDS(TradingCardConfig, Extends<PBConfig>(), (1, Uid), (2, LocationUid), (3, LevelUid), (4, Position), (5, Size),
           (6, Price), (7, Reward), (8, Prefab), (9, AnimationPrefab), (10, CloseAnimation), (11, OpenAnimation),
           (12, AcceptedAnimation), (13, Icon), (14, Name), (16, HelpingHandsUid), (19, RelatedLevel),
           (20, HorizontalFlip), (21, GreetingsLine), (22, TradingLine), (23, POILine), (24, HorizontalFlipVIP));
QFN_FIELDS(ThemeConfig, Extends<PBConfig>(), (1, Uid), (2, SchedulingType), (3, AbsoluteStartTime), (4, DurationInDays),
           (5, WeekdaysSchedule), (6, RelativeSortIndex), (7, DownloadWindowInDays));
QFN_FIELDS(ThemeMetaConfig, Extends<PBConfig>(), (1, Uid), (2, RelativeTimelineStart), (3, UtcHourToStart),
           (4, UtcMinuteToStart));
QFN_FIELDS(ArtSelfieConfig, Extends<PBConfig>(), (1, Uid), (2, IsEnabled), (3, CategoriesToGalleriesMap));

}  // namespace PBConfig
