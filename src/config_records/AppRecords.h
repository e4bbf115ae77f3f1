// Settings of the app as a whole, and its notifications.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// One arm of an A/B test.
struct AbTestGroup {
    PBString Name;
    float Weight = 0;
    OrderedMap<std::string, float> AdditionalData;
};
QFN_RECORD(AbTestGroup);

/// An A/B test. An empty condition never holds.
struct AbTestingConfig : PBConfig {
    std::vector<AbTestGroup> Groups;
    PBString EnterConditionExpression;
    PBString ExitConditionExpression;
};
QFN_RECORD(AbTestingConfig);
using AbTestingConfigDict = ConfigDict<AbTestingConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct GameUpdateConfig : PBConfig {
    PBString MinRequiredVersion;
    PBString LastVersion;
    PBString ForceUpdateMessage;
    PBString SimpleUpdateMessage;
    PBString UpdateURL;
    PBString ReviewURL;
    std::vector<std::string> LoadingScreens;
    PBString ContactUsURL;
    PBString FAQ;
};
QFN_RECORD(GameUpdateConfig);
using GameUpdateConfigDict = ConfigDict<GameUpdateConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct ScreenConfig : PBConfig {
    PBString Transition;
    PBString TransitionPrefab;
    int SkipGlobeScreenOnStartMinutes = 0;
};
QFN_RECORD(ScreenConfig);
using ScreenConfigDict = ConfigDict<ScreenConfig>;

/// The pop-up part of the system settings.
struct ModalsConfig {
    float ChanceToObserveModal = 0;
};
QFN_RECORD(ModalsConfig);

/// The game loads the FlatBuffers table of this name instead.
struct SystemConfig : PBConfig {
    PBString WanderfeedVideoView;
    bool VibrationsEnabled = false;
    float HapticQueuePause = 0;
    float BackgroundRestartTime = 0;
    int MaxFriendsCount = 0;
    int ReplayEnabled = 0;
    PBString LineEnabledCountries;
    bool GoogleSignInEnabled = false;
    std::optional<struct ModalsConfig> ModalsConfig;
    std::vector<std::string> EnableCachingForScreensObsolete;
    std::vector<std::string> EnableCachingForScreens;
};
QFN_RECORD(SystemConfig);
using SystemConfigDict = ConfigDict<SystemConfig>;

/// Small rewards, as reward strings.
struct MiscRewards {
    PBString ReplaySharingReward;
};
QFN_RECORD(MiscRewards);

/// How a level's video is captured. A frame rate of 0 means 30.
struct ReplayRecordingSettings {
    PBString CaptureMethod;
    int FrameRate = 0;
    int PlaybackFrameRate = 0;
    float ScaleFactor = 0;
    PBString GifColorTable;
    PBString SharingStrategy;
};
QFN_RECORD(ReplayRecordingSettings);

/// Settings with no other home.
struct MiscConfig : PBConfig {
    std::optional<struct MiscRewards> MiscRewards;
    std::optional<struct ReplayRecordingSettings> ReplayRecordingSettings;
    PBString SocialMetaImageUrl;
};
QFN_RECORD(MiscConfig);
using MiscConfigDict = ConfigDict<MiscConfig>;

/// The least hardware for one grade; the uid is the grade's number and the first match wins.
struct DeviceGradingConfig : PBConfig {
    int GraphicsMemorySize = 0;
    int GraphicsShaderLevel = 0;
    int ProcessorFrequency = 0;
    int ProcessorCount = 0;
    int SystemMemorySize = 0;
};
QFN_RECORD(DeviceGradingConfig);
using DeviceGradingConfigDict = ConfigDict<DeviceGradingConfig>;

/// The countries of one promotion tier; a tier that lists none takes the rest.
struct CountriesTiersConfig : PBConfig {
    PBString TierTag;
    PBString Countries;
};
QFN_RECORD(CountriesTiersConfig);
using CountriesTiersConfigDict = ConfigDict<CountriesTiersConfig>;

/// The levels of the mixer group that the uid names.
struct AudioMixerConfig : PBConfig {
    OrderedMap<std::string, float> ValuesDict;  ///< "Volume" is linear, 0 to 1
};
QFN_RECORD(AudioMixerConfig);
using AudioMixerConfigDict = ConfigDict<AudioMixerConfig>;

/// The texts and the tap action of one notification.
struct LocalNotificationsConfig : PBConfig {
    PBString Title;
    PBString Message;
    PBString Subtitle;
    PBString Category;
    PBString Image;
    PBString Sound;
    int Priority = 0;
    PBString Action;
    PBString ActionParams;
};
QFN_RECORD(LocalNotificationsConfig);
using LocalNotificationsConfigDict = ConfigDict<LocalNotificationsConfig>;

/// The game loads the FlatBuffers table of this name instead.
struct LocalPushNotificationsTimingConfig : PBConfig {
    int MaxNumberPerDate = 0;
    double HoursDropDif = 0;
    int MaxHour = 0;
    int MinHour = 0;
    double NightShiftOffset = 0;
    int SecondsInNotifDay = 0;
};
QFN_RECORD(LocalPushNotificationsTimingConfig);
using LocalPushNotificationsTimingConfigDict = ConfigDict<LocalPushNotificationsTimingConfig>;

/// Part of the schema; no config of this type is loaded.
struct NotificationsFilterConfig : PBConfig {
    int Limit = 0;
    bool ExcludeFromFiltering = false;
};
QFN_RECORD(NotificationsFilterConfig);
using NotificationsFilterConfigDict = ConfigDict<NotificationsFilterConfig>;

/// When to ask for leave to notify.
struct NotificationsMetaConfig : PBConfig {
    PBString PermissionMode;  ///< empty, "Session" or "FurryPals"
    int SessionNumber = 0;
};
QFN_RECORD(NotificationsMetaConfig);
using NotificationsMetaConfigDict = ConfigDict<NotificationsMetaConfig>;

}  // namespace PBConfig
