// What comes once a day: the tour, the trivia question and the pals.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// A puzzle of the daily tour.
struct DailyEventConfig : PBConfig {
    PBString Word;  ///< several, split at ; : , or a line feed
    PBString Image;
    PBString POIUid;
    OrderedMap<std::string, int> Reward;
    PBString NameLocKey;
};
QFN_RECORD(DailyEventConfig);
using DailyEventConfigDict = ConfigDict<DailyEventConfig>;

/// A question. Its `FirstAnswer` is the right one.
struct DailyTriviaConfig : PBConfig {
    OrderedMap<std::string, std::int64_t> BaseReward;
    OrderedMap<std::string, std::int64_t> DoubledReward;
    int Day = 0;
    PBString Question;
    PBString FirstAnswer;
    PBString SecondAnswer;
    PBString CorrectExplanation;
    PBString IncorrectExplanation;
    PBString NotificationTitle;
    PBString NotificationSubtitle;
    PBString NotificationDescription;
    PBString NotificationImageURL;
    PBString ThirdAnswer;
    PBString FourthAnswer;
    int Answer = 0;
    OrderedMap<std::string, std::int64_t> SpecialReward;
    PBString QuestionImageURL;
    PBString AnswerImageURL;
};
QFN_RECORD(DailyTriviaConfig);
using DailyTriviaConfigDict = ConfigDict<DailyTriviaConfig>;

/// A pal; the uid names the animal.
struct FurryPalsConfig : PBConfig {
    int OpeningDayNumber = 0;  ///< the first day is 1
    PBString LocalizedNameKey;
    int Index = 0;
};
QFN_RECORD(FurryPalsConfig);
using FurryPalsConfigDict = ConfigDict<FurryPalsConfig>;

/// When the pals start to arrive.
struct FurryPalsMetaConfig : PBConfig {
    PBString StartAfterLevelUid;
    bool DebugMode = false;
    int DebugDayInSeconds = 0;
};
QFN_RECORD(FurryPalsMetaConfig);
using FurryPalsMetaConfigDict = ConfigDict<FurryPalsMetaConfig>;

/// A level, by uid, beside which a pal stands.
struct AnimalsOnMapConfig : PBConfig {
    PBString AnimalUid;
};
QFN_RECORD(AnimalsOnMapConfig);
using AnimalsOnMapConfigDict = ConfigDict<AnimalsOnMapConfig>;

}  // namespace PBConfig
