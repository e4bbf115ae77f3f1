// News, texts and other things to read.
#pragma once

#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// The game loads the FlatBuffers table of this name instead.
struct NewsConfig : PBConfig {
    PBString Title;
    PBString Subtitle;
    PBString Text;
    PBString ImageText;
    PBString ButtonText;
    std::optional<DayMonthYear> Date;
    PBString ImageLink;
    PBString Reward;
    PBString Predicate;
    PBString TakeMeAction;
    OrderedMap<std::string, std::string> TakeMeParams;
    int ShowsLimit = 0;
    int MinDaysBetweenShows = 0;
    PBString OutlineColor;
};
QFN_RECORD(NewsConfig);
using NewsConfigDict = ConfigDict<NewsConfig>;

/// Another game by the same maker.
struct OurGamesConfig : PBConfig {
    PBString Name;
    PBString GameImage;
    PBString GameLink;
    int Order = 0;
};
QFN_RECORD(OurGamesConfig);
using OurGamesConfigDict = ConfigDict<OurGamesConfig>;

/// News about the maker's games.
struct OurNewsConfig : PBConfig {
    PBString Title;
    PBString Description;
    PBString NewsLink;
};
QFN_RECORD(OurNewsConfig);
using OurNewsConfigDict = ConfigDict<OurNewsConfig>;

/// The captions of one video.
struct VideoCaptionConfig : PBConfig {
    std::vector<std::string> Captions;
    int Position = 0;
    int CaptionStartTime = 0;
    int CaptionDurationTime = 0;
};
QFN_RECORD(VideoCaptionConfig);
using VideoCaptionConfigDict = ConfigDict<VideoCaptionConfig>;

/// When to ask for feedback, and the mail that carries it.
struct FeedbackConfig : PBConfig {
    PBString MailSubject;
    PBString MailBodyPlaceholder;
    PBString MailTo;
    int CoinReward = 0;
    PBString ShowingPredicate;
    PBString HidingPredicate;
};
QFN_RECORD(FeedbackConfig);
using FeedbackConfigDict = ConfigDict<FeedbackConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct TransitionTipsConfig : PBConfig {
    PBString TipLocalizedTextUid;
};
QFN_RECORD(TransitionTipsConfig);
using TransitionTipsConfigDict = ConfigDict<TransitionTipsConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct TextConfig : PBConfig {
    PBString Text;
};
QFN_RECORD(TextConfig);
using TextConfigDict = ConfigDict<TextConfig>;

/// A line of talk.
struct DialogsConfig : PBConfig {
    PBString Category;
    PBString Text;
    float Priority = 0;
    PBString Type;
};
QFN_RECORD(DialogsConfig);
using DialogsConfigDict = ConfigDict<DialogsConfig>;

}  // namespace PBConfig
