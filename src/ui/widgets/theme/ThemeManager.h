#pragma once

#include <string>
#include <vector>

#include "assets/IAssetsManager.h"
#include "config/ConfigDictionary.h"
#include "config_tables/ThemeTables.h"
#include "ui/widgets/theme/IThemeManager.h"
#include "util/SchedulableConfigUtils.h"

namespace QFN {

class IAccountManager;
class IBundleInfoProvider;
class IBundleManager;
class IConfig;
class IContext;
class IEventDispatcher;
struct LevelFinishedEvent;
class TimeManager;
class UpdatedConfigs;

/// Decides at start-up, and when the theme configs change, which themes are in season, and loads them. Owned by the
/// global context.
class ThemeManager : public IThemeManager, public ISchedulableDataProvider {
public:
    void Initialize(IContext& context) override;
    void SetLockManager(Service<LockManager> lockManager) override;
    /// Asks the locks about each loaded theme, and stores the answers for this player. Lookups read only those.
    void SaveLockStatusLocally();

    [[nodiscard]] DateTime GetCurrentUtcDateTime() const override;
    [[nodiscard]] int TotalRelativeDuration() const override { return GetTotalPrecedingDuration(INT_MAX); }
    [[nodiscard]] int GetTotalPrecedingDuration(int relativeSortIndex) const override;
    [[nodiscard]] DateTime GetRelativeTimelineStart() const override;
    [[nodiscard]] std::pair<int, int> GetUtcHourAndMinuteToStart() const override;

private:
    struct LoadedTheme {
        std::string LockItemUid;
        IAssetLoaded<ThemeDefinition> definition;
    };

    [[nodiscard]] std::vector<const ThemeDefinition*> UnlockedThemes() const override;
    void SetupThemeConfig(IConfig& config, const UpdatedConfigs& updated);
    void OnLevelFinishedHandler(const LevelFinishedEvent& event);
    [[nodiscard]] bool ShouldBeEnabled(const std::string& name, const FBConfig::ThemeConfig& theme);
    void Load(const std::string& name, std::string uid);
    [[nodiscard]] std::string LockKey(std::string_view uid) const;
    [[nodiscard]] bool IsLocked(std::string_view uid) const;

    Service<IBundleManager> _bundleManager;
    Service<IAssetsManager> _assetsManager;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<TimeManager> _timeManager;
    Service<IAccountManager> _accountManager;
    Service<LockManager> _lockManager;
    Service<IEventDispatcher> _eventDispatcher;

    ConfigDictionary<FBConfig::ThemeConfig> _themeConfig;
    FBConfig::ThemeMetaConfig _themeMetaConfig;
    std::vector<LoadedTheme> _themeDefinitions;
    /// Tells the loads of an earlier refresh, which are dropped.
    int _refreshCount = 0;
};

}  // namespace QFN
