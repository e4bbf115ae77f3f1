// The records that ship as data assets rather than as config files. Each holds a part of the config record of its name.
#pragma once

#include "engine/runtime/TypeInfo.h"

namespace QFN::LocalConfigs {

// The common base under which entries of different classes are stored and passed around, with Uid
// as their key. Its virtual destructor makes it polymorphic, which the dynamic casts in
// ILocalConfig and the typeid in the log of ILocalConfigObject depend on.
struct LocalConfigEntryBase {
    virtual ~LocalConfigEntryBase() = default;

    std::string Uid;
};

// Not an entry: it has no Uid and is held by value in the Links of a LevelConfigEntry.
struct LevelLink {
    static void Describe(TypeBuilder<LevelLink>& type);

    Vec2 Center{};
    std::vector<Vec2> Points;
};

struct LevelConfigEntry : LocalConfigEntryBase {
    static void Describe(TypeBuilder<LevelConfigEntry>& type);

    std::vector<std::string> FileNames;
    Vec2 Position{};
    std::vector<LevelLink> Links;
    Vec2 Size{};
    std::vector<float> ScoreCoefs;
};

struct POIContentConfigEntry : LocalConfigEntryBase {
    static void Describe(TypeBuilder<POIContentConfigEntry>& type);

    std::string POIEntityUid;
    // The numbers need initialisers, as they would be indeterminate in a default-initialised
    // entry; the strings start empty by themselves.
    int Row = 0, Column = 0;
    float AspectRatio = 0;
    std::string Category, ImageUrl, VideoUrl, TextUrl, SocialUrl, SocialUrlName, AuthorAvatarUrl, PreviewText,
        TitleText;
};

struct POIEntityConfigEntry : LocalConfigEntryBase {
    static void Describe(TypeBuilder<POIEntityConfigEntry>& type);

    std::string Name;
    int Type = 0, SortOrder = 0;
    std::string POILocationUid, Icon, SubName, MapIcon;
};

struct POILocationConfigEntry : LocalConfigEntryBase {
    static void Describe(TypeBuilder<POILocationConfigEntry>& type);

    std::string Name, Country, TextUid, CountryName;
};

}  // namespace QFN::LocalConfigs
