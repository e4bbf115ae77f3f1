/*
 * Maps the members of the app's setting and notification records to protobuf field numbers. The
 * codec knows a field by its number, so a member can be renamed freely, but changing or reusing a
 * number makes existing data decode wrongly.
 */
#include "config_records/AppRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(AbTestGroup, (1, Name), (2, Weight), (3, AdditionalData));
// Extends names the base that holds Uid, which still takes number 1 here, so a config's own
// members start at 2. Records without a base, such as AbTestGroup, start at 1.
QFN_FIELDS(AbTestingConfig, Extends<PBConfig>(), (1, Uid), (2, Groups), (3, EnterConditionExpression),
           (4, ExitConditionExpression));
QFN_FIELDS(GameUpdateConfig, Extends<PBConfig>(), (1, Uid), (2, MinRequiredVersion), (3, LastVersion),
           (4, ForceUpdateMessage), (5, SimpleUpdateMessage), (6, UpdateURL), (7, ReviewURL), (8, LoadingScreens),
           (9, ContactUsURL), (10, FAQ));
QFN_FIELDS(ScreenConfig, Extends<PBConfig>(), (1, Uid), (2, Transition), (3, TransitionPrefab),
           (4, SkipGlobeScreenOnStartMinutes));
QFN_FIELDS(ModalsConfig, (1, ChanceToObserveModal));
// Numbers 11 and 12 are both lists of strings, so swapping them would raise no error and would
// silently fill the wrong member.
QFN_FIELDS(SystemConfig, Extends<PBConfig>(), (1, Uid), (2, WanderfeedVideoView), (3, VibrationsEnabled),
           (4, HapticQueuePause), (5, BackgroundRestartTime), (6, MaxFriendsCount), (7, ReplayEnabled),
           (8, LineEnabledCountries), (9, GoogleSignInEnabled), (10, ModalsConfig),
           (11, EnableCachingForScreensObsolete), (12, EnableCachingForScreens));
QFN_FIELDS(MiscRewards, (1, ReplaySharingReward));
QFN_FIELDS(ReplayRecordingSettings, (1, CaptureMethod), (2, FrameRate), (3, PlaybackFrameRate), (4, ScaleFactor),
           (5, GifColorTable), (6, SharingStrategy));
// Numbers 2 and 3 hold whole records, whose own numbering starts again at 1 and does not clash
// with this one.
QFN_FIELDS(MiscConfig, Extends<PBConfig>(), (1, Uid), (2, MiscRewards), (3, ReplayRecordingSettings),
           (4, SocialMetaImageUrl));
QFN_FIELDS(DeviceGradingConfig, Extends<PBConfig>(), (1, Uid), (2, GraphicsMemorySize), (3, GraphicsShaderLevel),
           (4, ProcessorFrequency), (5, ProcessorCount), (6, SystemMemorySize));
QFN_FIELDS(CountriesTiersConfig, Extends<PBConfig>(), (1, Uid), (2, TierTag), (3, Countries));
QFN_FIELDS(AudioMixerConfig, Extends<PBConfig>(), (1, Uid), (2, ValuesDict));
QFN_FIELDS(LocalNotificationsConfig, Extends<PBConfig>(), (1, Uid), (2, Title), (3, Message), (4, Subtitle),
           (5, Category), (6, Image), (7, Sound), (8, Priority), (9, Action), (10, ActionParams));
// MaxHour comes before MinHour. Both are plain integers, so putting them in the more usual order
// would exchange the two limits without an error.
QFN_FIELDS(LocalPushNotificationsTimingConfig, Extends<PBConfig>(), (1, Uid), (2, MaxNumberPerDate), (3, HoursDropDif),
           (4, MaxHour), (5, MinHour), (6, NightShiftOffset), (7, SecondsInNotifDay));
QFN_FIELDS(NotificationsFilterConfig, Extends<PBConfig>(), (1, Uid), (2, Limit), (3, ExcludeFromFiltering));
QFN_FIELDS(NotificationsMetaConfig, Extends<PBConfig>(), (1, Uid), (2, PermissionMode), (3, SessionNumber));

}  // namespace PBConfig
