/*
 * Sets the wire numbers for the daily tour, the trivia question and the pals, each a direct
 * extension of PBConfig.
 */
#include "config_records/DailyRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(DailyEventConfig, Extends<PBConfig>(), (1, Uid), (2, Word), (3, Image), (4, POIUid), (5, Reward),
           (6, NameLocKey));
// The numbers jump from 1 to 5, and the four answers do not sit together: the first two are 9 and
// 10, the others 17 and 18, after the notification fields.
QFN_FIELDS(DailyTriviaConfig, Extends<PBConfig>(), (1, Uid), (5, BaseReward), (6, DoubledReward), (7, Day),
           (8, Question), (9, FirstAnswer), (10, SecondAnswer), (11, CorrectExplanation), (12, IncorrectExplanation),
           (13, NotificationTitle), (14, NotificationSubtitle), (15, NotificationDescription),
           (16, NotificationImageURL), (17, ThirdAnswer), (18, FourthAnswer), (19, Answer), (20, SpecialReward),
           (21, QuestionImageURL), (22, AnswerImageURL));
QFN_FIELDS(FurryPalsConfig, Extends<PBConfig>(), (1, Uid), (2, OpeningDayNumber), (3, LocalizedNameKey), (4, Index));
QFN_FIELDS(FurryPalsMetaConfig, Extends<PBConfig>(), (1, Uid), (2, StartAfterLevelUid), (3, DebugMode),
           (4, DebugDayInSeconds));
QFN_FIELDS(AnimalsOnMapConfig, Extends<PBConfig>(), (1, Uid), (2, AnimalUid));

}  // namespace PBConfig
