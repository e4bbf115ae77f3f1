// Cities, their sights and people, the passport and the themes.
#pragma once

#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// One piece of a city's map.
struct Fragment {
    PBString Uid;
    std::optional<Point> Size;
};
QFN_RECORD(Fragment);

/// A city's entry in the list of cities.
struct LocationsPanelSettings {
    PBString Thumbnail;
    PBString LockedThumbnail;
    PBString FillerOverride;
    std::vector<std::string> M3;
};
QFN_RECORD(LocationsPanelSettings);

/// The game loads the FlatBuffers table of this name instead.
struct LocationConfig : PBConfig {
    std::vector<Fragment> Fragments;
    std::optional<Point> FragmentSize;
    PBString CityListImageName;
    PBString CityListLockedImage;
    PBString POIImageName;
    PBString LocationName;
    std::optional<Point3> MarkerPoint;
    PBString POIUid;
    int CityOrder = 0;
    PBString FlagImage;
    std::vector<std::string> AvailableSkins;
    PBString IconName;
    PBString LocationText;
    bool IsComingSoon = false;
    PBString TransitionPrefab;
    PBString BGMusicId;
    PBString AssetPrefix;
    int NumberOfFragments = 0;
    std::optional<Point> LastFragmentSize;
    std::optional<struct LocationsPanelSettings> LocationsPanelSettings;
    PBString CompletionReward;
};
QFN_RECORD(LocationConfig);
using LocationConfigDict = ConfigDict<LocationConfig>;

/// A person of a city.
struct PeopleConfig : PBConfig {
    PBString Name;
    PBString Title;
    PBString Hashtags;
    PBString Bio;
    PBString FunFacts;
    PBString Image;
    PBString Location;
};
QFN_RECORD(PeopleConfig);
using PeopleConfigDict = ConfigDict<PeopleConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct POILocationConfig : PBConfig {
    PBString Name;
    std::vector<std::string> Entities;
    PBString Country;
    PBString TextUid;
    PBString CountryName;
};
QFN_RECORD(POILocationConfig);
using POILocationConfigDict = ConfigDict<POILocationConfig>;

/// One cell of a sight's content grid.
struct POITableCell {
    PBString ContentUid;
    int Row = 0;
    int Column = 0;
};
QFN_RECORD(POITableCell);

/// A sight's content grid.
struct POITable {
    std::vector<POITableCell> Cells;
};
QFN_RECORD(POITable);

/// The game loads the FlatBuffers table of this name instead.
struct POIEntityConfig : PBConfig {
    PBString Name;
    PBString Category;
    int Type = 0;
    PBString Text;
    PBString Icon;
    PBString MapIcon;
    std::optional<POITable> Table;
    PBString RelatedBuildingUid;
    PBString SubName;
    int SortOrder = 0;
    PBString POILocationUid;
    PBString Thumbnail;
};
QFN_RECORD(POIEntityConfig);
using POIEntityConfigDict = ConfigDict<POIEntityConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct POIContentConfig : PBConfig {
    float AspectRatio = 0;
    PBString ImageUrl;
    PBString VideoUrl;
    PBString TextUrl;
    PBString Category;
    PBString SocialUrl;
    PBString SocialUrlName;
    PBString TitleText;
    PBString SubTitleText;
    PBString PreviewText;
    PBString AuthorAvatarUrl;
    PBString POIEntityUid;
    int Row = 0;
    int Column = 0;
};
QFN_RECORD(POIContentConfig);
using POIContentConfigDict = ConfigDict<POIContentConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct POICategoryConfig : PBConfig {
    PBString Name;
    PBString MapPrefab;
    PBString MapPrefabContent;
};
QFN_RECORD(POICategoryConfig);
using POICategoryConfigDict = ConfigDict<POICategoryConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct POITextConfig : PBConfig {
    PBString Citation;
    PBString Author;
};
QFN_RECORD(POITextConfig);
using POITextConfigDict = ConfigDict<POITextConfig>;

/// An event's stamp.
struct PassportGameEventConfig {
    PBString GameEventUid;
    PBString FallbackDisplayName;
    int PositionIndex = 0;
    bool IsActive = false;
    OrderedMap<std::string, int> FullProgressReward;
    OrderedMap<std::string, int> MilestoneCompletion;
    PBString HandwritingSubtitleLocKey;
    PBString HandwritingAuthorLocKey;
};
QFN_RECORD(PassportGameEventConfig);

/// The passport's event pages. The first record counts, whatever its uid.
struct PassportConfig : PBConfig {
    std::vector<PassportGameEventConfig> GameEventsSettings;
};
QFN_RECORD(PassportConfig);
using PassportConfigList = ConfigDict<PassportConfig>;

/// One bundle that a trading card offers.
struct LevelReward {
    float Regular = 0;
    float Worker = 0;
    std::vector<RewardResource> Resources;
};
QFN_RECORD(LevelReward);

/// The game loads the FlatBuffers table of this name instead.
struct TradingCardConfig : PBConfig {
    PBString LocationUid;
    PBString LevelUid;
    std::optional<Point> Position;
    std::optional<Point> Size;
    std::optional<struct Price> Price;
    std::vector<LevelReward> Reward;
    PBString Prefab;
    PBString AnimationPrefab;
    std::optional<AnimationData> CloseAnimation;
    std::optional<AnimationData> OpenAnimation;
    std::optional<AnimationData> AcceptedAnimation;
    PBString Icon;
    PBString Name;
    PBString HelpingHandsUid;
    PBString RelatedLevel;
    bool HorizontalFlip = false;
    PBString GreetingsLine;
    PBString TradingLine;
    PBString POILine;
    bool HorizontalFlipVIP = false;
};
QFN_RECORD(TradingCardConfig);
using TradingCardConfigDict = ConfigDict<TradingCardConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct ThemeConfig : PBConfig {
    PBString SchedulingType;
    std::optional<DayMonthYear> AbsoluteStartTime;
    int DurationInDays = 0;
    PBString WeekdaysSchedule;
    int RelativeSortIndex = 0;
    int DownloadWindowInDays = 0;
};
QFN_RECORD(ThemeConfig);
using ThemeConfigDict = ConfigDict<ThemeConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct ThemeMetaConfig : PBConfig {
    std::optional<DayMonthYear> RelativeTimelineStart;
    int UtcHourToStart = 0;
    int UtcMinuteToStart = 0;
};
QFN_RECORD(ThemeMetaConfig);
using ThemeMetaConfigDict = ConfigDict<ThemeMetaConfig>;

/// The switch of the art selfie, and the gallery for each category of picture.
struct ArtSelfieConfig : PBConfig {
    bool IsEnabled = false;
    OrderedMap<std::string, std::string> CategoriesToGalleriesMap;
};
QFN_RECORD(ArtSelfieConfig);
using ArtSelfieConfigDict = ConfigDict<ArtSelfieConfig>;

}  // namespace PBConfig
