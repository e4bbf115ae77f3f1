/*
 * Picks the themes that are in season from the configs, loads them and signals when the visible
 * set may have changed. A config change drops what is loaded, checks the schedules and starts new
 * loads, which finish later. Whether a loaded theme can be seen depends on a lock answer kept in
 * the settings, which is refreshed when the lock manager is set and after a won level.
 */
#include "ui/widgets/theme/ThemeManager.h"

#include "account/level/LevelPlayEvents.h"
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "config/IConfig.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "log/LogCat.h"
#include "net/TimeManager.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {

void ThemeManager::Initialize(IContext& context) {
    context.Inject(_bundleManager, _assetsManager, _bundleInfoProvider, _timeManager, _accountManager,
                   _eventDispatcher);
    // Keeps a second Initialize from adding the listener twice.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &ThemeManager::OnLevelFinishedHandler);
    FollowConfig(context.Resolve<IConfig>(), this, &ThemeManager::SetupThemeConfig);
}

void ThemeManager::SetupThemeConfig(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<FBConfig::ThemeConfig, FBConfig::ThemeMetaConfig>()) return;
    // Raised before the early return too, so loads still under way are dropped even when no themes
    // remain.
    ++_refreshCount;
    for (LoadedTheme& theme : std::exchange(_themeDefinitions, {})) theme.definition.Dispose();
    _themeConfig = config.Get<FBConfig::ThemeConfig>();
    if (_themeConfig.empty()) return;
    // Needed before the loop, since ShouldBeEnabled reads the relative timeline's start from it.
    _themeMetaConfig = config.TryGetDefaultFromDictionary<FBConfig::ThemeMetaConfig>();
    for (const auto& [uid, theme] : _themeConfig)
        if (const std::string name = uid + "_theme_definition"; ShouldBeEnabled(name, theme)) Load(name, uid);
}

// With a start on day 10, a window of 3 days and a duration of 7, the theme counts after day 7 and
// before day 17. Up to day 10 this can only fetch the bundle; after that it returns true if the
// asset is there. A missing asset starts a download and returns false, so the theme waits for a
// later config pass.
bool ThemeManager::ShouldBeEnabled(const std::string& name, const FBConfig::ThemeConfig& theme) {
    const auto type = ParseEnum<SchedulingType>(theme.SchedulingType());
    if (!type || (type == SchedulingType::Relative && GetRelativeTimelineStart() == MinDateTime)) {
        BDebug::LogError(LogCat::Config, "The theme {} has no schedule that can be followed", theme.Uid());
        return false;
    }
    const DateTime now = GetCurrentUtcDateTime();
    const DateTime start =
        SchedulableConfigUtils::GetLastStartTime(SchedulableConfigUtils::GetSchedulableConfigFrom(theme), *this);
    if (now <= start - std::chrono::days(theme.DownloadWindowInDays()) ||
        now >= start + std::chrono::days(theme.DurationInDays()))
        return false;
    if (_bundleManager->ContainsAsset(name)) return start < now;
    if (const auto bundle = _bundleInfoProvider->GetBundleFromAsset(name))
        _bundleManager->DownloadBundleInBackground({bundle->Bundlename});
    return false;
}

void ThemeManager::Load(const std::string& name, std::string uid) {
    // The count is copied when the load starts; if a refresh came in between, the result is
    // disposed instead of joining the new list.
    const auto onLoaded = [this, uid, refresh = _refreshCount](IAssetLoaded<ThemeDefinition> definition) {
        if (refresh != _refreshCount || !definition.Get()) return definition.Dispose();
        _themeDefinitions.push_back({uid, std::move(definition)});
        OnThemeUnlocked.EmitGuarded("Applying a theme");
    };
    _assetsManager->LoadAsync<ThemeDefinition>(name).Then(this, onLoaded);
}

void ThemeManager::SetLockManager(Service<LockManager> lockManager) {
    _lockManager = std::move(lockManager);
    SaveLockStatusLocally();
}

void ThemeManager::OnLevelFinishedHandler(const LevelFinishedEvent& event) {
    if (event.isWin) SaveLockStatusLocally();
}

void ThemeManager::SaveLockStatusLocally() {
    if (!_lockManager) return;
    bool wasAnyUnlocked = false;
    for (const LoadedTheme& theme : _themeDefinitions) {
        const bool isLocked = _lockManager->IsLocked(theme.LockItemUid, LockItemType::Other);
        // Reads the stored answer before the next line overwrites it.
        wasAnyUnlocked |= IsLocked(theme.LockItemUid) && !isLocked;
        System<Settings>().SetBool(LockKey(theme.LockItemUid), isLocked);
    }
    // Sent once after the loop, so that listeners see all the new answers; a theme that becomes
    // locked sends nothing.
    if (wasAnyUnlocked) OnThemeUnlocked.EmitGuarded("Applying a theme");
}

// Theme spring and player 42 give ThemeLockStatus_spring_42, so players on one device don't share
// answers.
std::string ThemeManager::LockKey(std::string_view uid) const {
    return fmt::format("ThemeLockStatus_{}_{}", uid, _accountManager->Profile().Uid());
}

// A theme with no stored answer counts as locked.
bool ThemeManager::IsLocked(std::string_view uid) const { return System<Settings>().GetBool(LockKey(uid), true); }

// The pointers belong to the loaded definitions, so don't keep them past a config refresh.
std::vector<const ThemeDefinition*> ThemeManager::UnlockedThemes() const {
    std::vector<const ThemeDefinition*> unlocked;
    for (const LoadedTheme& theme : _themeDefinitions)
        if (!IsLocked(theme.LockItemUid)) unlocked.push_back(theme.definition.Get().get());
    return unlocked;
}

DateTime ThemeManager::GetCurrentUtcDateTime() const { return _timeManager->GetCurrentDateTime(); }

// Counts only smaller indexes: with durations 7, 5 and 10 at indexes 1, 2 and 3, index 3 gives 12
// and INT_MAX gives 22.
int ThemeManager::GetTotalPrecedingDuration(int relativeSortIndex) const {
    int days = 0;
    for (const auto& [uid, theme] : _themeConfig) {
        const bool isRelative = ParseEnum<SchedulingType>(theme.SchedulingType()) == SchedulingType::Relative;
        if (isRelative && theme.RelativeSortIndex() < relativeSortIndex) days += theme.DurationInDays();
    }
    return days;
}

DateTime ThemeManager::GetRelativeTimelineStart() const {
    const auto date = _themeMetaConfig.RelativeTimelineStart();
    // ShouldBeEnabled takes this value to mean that there is no timeline.
    if (!date) return MinDateTime;
    const auto [hour, minute] = GetUtcHourAndMinuteToStart();
    return SchedulableConfigUtils::TodaysHour(
        std::chrono::sys_days(std::chrono::year(date.Year()) / date.Month() / date.Day()), hour, minute);
}

std::pair<int, int> ThemeManager::GetUtcHourAndMinuteToStart() const {
    return {_themeMetaConfig.UtcHourToStart(), _themeMetaConfig.UtcMinuteToStart()};
}

}  // namespace QFN
