#pragma once

// One live-operations campaign of the unified promotion config: when it may run, where it shows itself and what its
// taps do, with the view templates that it loads from bundles.

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/bundles/BundleInfo.h"
#include "base/OrderedMap.h"
#include "config_tables/PromotionTables.h"
#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Promise.h"
#include "ui/framework/ModalsType.h"
#include "util/DateTime.h"

namespace QFN {

class IBundleInfoProvider;
class IBundleManager;
class LevelsOrderingManager;
class ILocationProgress;
class LuaManager;
class PromotionManager;
class Template;
class TimeManager;
struct Banner;

/// One named UI action of a promotion's lists, with its parameters.
struct PromotionAction {
    explicit PromotionAction(const FBConfig::ActionItem& item);
    PromotionAction(std::string actionUid, std::optional<OrderedMap<std::string, std::string>> actionParams)
        : ActionUid(std::move(actionUid)), ActionParams(std::move(actionParams)) {}

    std::string ActionUid;
    /// None when the item has no parameters.
    std::optional<OrderedMap<std::string, std::string>> ActionParams;
};

QFN_ENUM(PromotionAutoShowPriority, int, Low = 0, High = 1);

/// A date-time whose calendar fields are those of UTC or, for a local one, of the device's wall clock.
struct PromotionDateTime {
    DateTime Time;
    bool IsLocal = false;

    /// The same instant in UTC; the far bounds stay where they are.
    [[nodiscard]] DateTime ToUtc() const;
    /// Seconds since 1970 in UTC, rounded down.
    [[nodiscard]] double ToUnixSeconds() const;
};

QFN_ENUM(PromotionDayOfWeek, int, Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// Made by the promotion manager, one per config record, and driven by it. Keeps no state between sessions: the time of
/// its last activation is the manager's, in the saved game.
class Promotion : public Object {
public:
    static constexpr double Never = std::numeric_limits<double>::max();

    explicit Promotion(FBConfig::UnifiedPromotionConfig config);
    ~Promotion() override;

    void Setup(IBundleInfoProvider* bundleInfoProvider, IBundleManager* bundleManager,
               const LevelsOrderingManager* levelsOrdering);

    [[nodiscard]] std::string Uid() const { return _promotionConfig.Uid(); }
    [[nodiscard]] std::optional<std::string> Category() const;
    [[nodiscard]] int Priority() const;
    [[nodiscard]] bool AllowMultipleWithinCategory() const;
    [[nodiscard]] float Duration() const { return _promotionConfig.Duration(); }
    [[nodiscard]] const FBConfig::UnifiedPromotionConfig& Config() const { return _promotionConfig; }

    void GetCurrentCycleDateTime(const TimeManager& time, PromotionDateTime& start, PromotionDateTime& end) const;
    [[nodiscard]] bool IsTimestampInCurrentCycle(double timestamp, const TimeManager& time) const;
    [[nodiscard]] double GetExpirationTime(const TimeManager& time, const PromotionManager& manager) const;
    [[nodiscard]] bool IsExpired(const TimeManager& time, const PromotionManager& manager) const;

    [[nodiscard]] bool CanStartByLevel(ILocationProgress& locations) const;
    [[nodiscard]] bool CanStartByDate(const TimeManager& time) const;
    [[nodiscard]] bool CanStartByCycle(const TimeManager& time) const;
    [[nodiscard]] bool CanBeActivated(ILocationProgress& locations, const TimeManager& time,
                                      const PromotionManager& manager) const;
    [[nodiscard]] bool CanStartByPredicate(LuaManager& lua) const;
    [[nodiscard]] bool ShouldEndByPredicate(LuaManager& lua) const;
    [[nodiscard]] bool CanBeActivatedByPredicates(LuaManager& lua) const;
    [[nodiscard]] bool ShouldEndByCycle(const TimeManager& time, const PromotionManager& manager) const;
    [[nodiscard]] bool ShouldEndByLevel(ILocationProgress& locations) const;
    [[nodiscard]] bool ShouldBeDeactivated(ILocationProgress& locations, LuaManager& lua, const TimeManager& time,
                                           const PromotionManager& manager) const;
    [[nodiscard]] bool CanAutoShow(LuaManager& lua) const;
    /// Runs the activation call's statements for their effects.
    void ExecuteResetCall(LuaManager& lua) const;

    [[nodiscard]] bool ShouldPreloadBundles(ILocationProgress& locations, LuaManager& lua, const TimeManager& time,
                                            const PromotionManager& manager) const;
    void PreloadBundles();
    [[nodiscard]] bool ShouldPreloadHudBundle() const { return _hud.ShouldPreload(); }
    [[nodiscard]] bool ShouldPreloadModalBundle() const { return _modal.ShouldPreload(); }
    [[nodiscard]] bool ShouldPreloadBannerBundle() const { return _banner.ShouldPreload(); }
    [[nodiscard]] std::shared_ptr<const Template> GetHudPrefab() const;
    [[nodiscard]] std::shared_ptr<const Template> GetModalPrefab() const;
    [[nodiscard]] std::shared_ptr<const Template> GetBannerPrefab() const;
    [[nodiscard]] bool IsModalNullOrReady() const;
    [[nodiscard]] bool ShouldShowHudIcon() const { return _hud.prefab && IsModalNullOrReady(); }
    [[nodiscard]] bool ShouldShowBanner() const { return _banner.prefab && IsModalNullOrReady(); }
    [[nodiscard]] ShowMode GetShowMode() const;

    bool IsCycled = false;
    bool IsExpirable = false;
    PromotionAutoShowPriority AutoShowPriority = PromotionAutoShowPriority::Low;
    /// The three lists are one unless the record gives HUD or banner actions of their own.
    std::shared_ptr<std::vector<PromotionAction>> AutoShowActions, HudActions, BannerActions;
    std::set<ScreenType> ActiveScreens;
    std::set<ModalsType> ActiveModals;
    /// Made by the banner manager at its first fill, and kept here.
    std::shared_ptr<QFN::Banner> Banner;

    /// What each kind of template logs when it is missing.
    struct ViewMessages {
        const char *missingBundle, *loading, *notLoaded, *noBundle;
    };

private:
    /// One of the three view templates: not configured, its bundle missing, known, loading or loaded.
    struct ViewTemplate {
        std::string assetName;
        std::optional<BundleInfo> bundleInfo;
        std::optional<Promise<>> loadPromise;
        std::shared_ptr<const Template> prefab;

        [[nodiscard]] bool ShouldPreload() const { return bundleInfo && !prefab && !loadPromise; }
    };

    void FindBundle(ViewTemplate& view, const ViewMessages& messages, IBundleInfoProvider* provider) const;
    void Load(ViewTemplate& view);
    [[nodiscard]] std::shared_ptr<const Template> GetPrefab(const ViewTemplate& view,
                                                            const ViewMessages& messages) const;
    void ReadShowMode(const Template& prefab);
    [[nodiscard]] static bool IsLevelWon(ILocationProgress& locations, const std::string& levelUid);

    FBConfig::UnifiedPromotionConfig _promotionConfig;
    std::optional<std::vector<PromotionDayOfWeek>> _activeWeekDays;
    PromotionDateTime _startDateTime, _endDateTime;
    std::string _startLevelUid, _endLevelUid, _minLevelToLoadBundles, _maxLevelToLoadBundles;
    ViewTemplate _hud, _modal, _banner;
    ShowMode _modalShowMode = ShowMode::Delayed;
    Service<IBundleManager> _bundleManager;
};

}  // namespace QFN
