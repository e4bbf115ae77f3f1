/*
 * Sets the wire numbers for news, captions, feedback, tips and texts, most of which extend
 * PBConfig.
 */
#include "config_records/ContentRecords.h"

#include "codec/Table.h"

namespace PBConfig {

// Number 15 is skipped, so OutlineColor is 16 although it is the fifteenth field.
QFN_FIELDS(NewsConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, Subtitle), (4, Text), (5, ImageText),
           (6, ButtonText), (7, Date), (8, ImageLink), (9, Reward), (10, Predicate), (11, TakeMeAction),
           (12, TakeMeParams), (13, ShowsLimit), (14, MinDaysBetweenShows), (16, OutlineColor));
QFN_FIELDS(OurGamesConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, GameImage), (4, GameLink), (5, Order));
QFN_FIELDS(OurNewsConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, Description), (4, NewsLink));
QFN_FIELDS(VideoCaptionConfig, Extends<PBConfig>(), (1, Uid), (2, Captions), (3, Position), (4, CaptionStartTime),
           (5, CaptionDurationTime));
// MailSubject starts at 3, as number 2 is skipped.
QFN_FIELDS(FeedbackConfig, Extends<PBConfig>(), (1, Uid), (3, MailSubject), (4, MailBodyPlaceholder), (5, MailTo),
           (6, CoinReward), (7, ShowingPredicate), (8, HidingPredicate));
QFN_FIELDS(TransitionTipsConfig, Extends<PBConfig>(), (1, Uid), (2, TipLocalizedTextUid));
QFN_FIELDS(TextConfig, Extends<PBConfig>(), (1, Uid), (2, Text));
// There is no Extends here although the struct derives from PBConfig, so the type has no subtype
// number and ConfigSerializer::KnownTypes must list it itself.
QFN_FIELDS(DialogsConfig, (1, Uid), (2, Category), (3, Text), (4, Priority), (5, Type));

}  // namespace PBConfig
