// Levels, and the dialogs around them.
#pragma once

#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"

namespace PBConfig {

/// The path between two level markers.
struct LevelLink {
    std::optional<Point> Center;
    std::vector<Point> Points;
};
QFN_RECORD(LevelLink);

/// A group of icons shown for a level.
struct RewardIcons {
    std::vector<std::string> Icons;
};
QFN_RECORD(RewardIcons);

/// The game loads the FlatBuffers table of this name instead.
struct LevelConfig : PBConfig {
    PBString Name;
    PBString LocationUid;
    std::vector<std::string> FileNames;
    std::optional<Point> Position;
    std::vector<LevelLink> Links;
    std::optional<Point> Size;
    PBString Prefab;
    std::vector<struct RewardIcons> RewardIcons;
    std::vector<std::string> StartupBoosts;
    std::vector<std::string> EligibleBoosts;
    PBString POIEntityUid;
    std::vector<std::string> GoalsDescription;
    float GoodDifficulty = 0;
    float BetterDifficulty = 0;
    float BestDifficulty = 0;
    int GoodTurns = 0;
    int BetterTurns = 0;
    int BestTurns = 0;
    int GoodScore = 0;
    int BetterScore = 0;
    int BestScore = 0;
    OrderedMap<std::string, int> GoodTileKindGoals;
    OrderedMap<std::string, int> BetterTileKindGoals;
    OrderedMap<std::string, int> BestTileKindGoals;
    bool SuperBoostEnabled = false;
    PBString GoodReward;
    PBString BetterReward;
    PBString BestReward;
    PBString RelatedTradingCardUid;
    std::vector<float> ScoreCoefs;
    PBString WonderGoalId;
    PBString DecorationUid;
    PBString RelatedQuestUid;
    PBString RelatedQuestIcon;
    PBString CompleteReward;
    std::vector<std::string> GoodExtraGoals;
    std::vector<std::string> BetterExtraGoals;
    std::vector<std::string> BestExtraGoals;
    std::vector<int> AssistLossStreakRange;
    float SortOrder = 0;
    int VisitorTileState = 0;
    float ReportingLevelNum = 0;
    int TargetWinRate = 0;
    int TargetWinRateT2 = 0;
    int TargetWinRateT3 = 0;
    int ExtraBoostersTurn = 0;
};
QFN_RECORD(LevelConfig);
using LevelConfigDict = ConfigDict<LevelConfig>;

/// Another picture for the drop items of one level. Keyed by level uid.
struct LeadLevelConfig : PBConfig {
    PBString DropItemSprite;
};
QFN_RECORD(LeadLevelConfig);
using LeadLevelConfigDict = ConfigDict<LeadLevelConfig>;

/// Which dialog a level plays at which moment, and the action that follows it.
struct LevelNarrativeConfig : PBConfig {
    PBString LevelUid;
    PBString Case;  ///< a NarrativeDialogsPlaces name
    PBString Dialog;
    PBString TakeMeUid;
    OrderedMap<std::string, std::string> TakeMeParams;
};
QFN_RECORD(LevelNarrativeConfig);
using LevelNarrativeConfigList = ConfigDict<LevelNarrativeConfig>;

/// One line of a dialog.
struct Phrase {
    int Order = 0;
    PBString Text;
    PBString NameTag;
    PBString CharacterPrefab;
    PBString AnimationName;
    int Position = 0;  ///< 0 to 3 are fixed places; any other is a speech bubble
    int HideCharacterAtPosition = 0;
    PBString SpecialFX;
};
QFN_RECORD(Phrase);

/// A dialog, played by ascending `Order`.
struct NarrativeDialogConfig : PBConfig {
    std::vector<Phrase> Dialog;
};
QFN_RECORD(NarrativeDialogConfig);
using NarrativeDialogsConfigDict = ConfigDict<NarrativeDialogConfig>;

/// A switch for one tutorial step.
struct TutorialConfig : PBConfig {
    PBString StepID;
    bool Enabled = false;
};
QFN_RECORD(TutorialConfig);
using TutorialConfigDict = ConfigDict<TutorialConfig>;

}  // namespace PBConfig
