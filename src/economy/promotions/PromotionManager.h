#pragma once

// Owns the promotions of the unified promotion config, starts and ends them, shows them by themselves and runs their
// actions, and answers what promotion conditions ask.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "config_records/AppRecords.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "economy/promotions/Promotion.h"
#include "engine/runtime/Signal.h"
#include "engine/runtime/TypeBuilder.h"

namespace PBGame {
struct PBPromotionData;
}

namespace QFN {

class IAccountManager;
class IBundleInfoProvider;
class IBundleManager;
class IConfig;
class IController;
class IModalsBuilder;
class IModalsManager;
class INetworkStatusObserver;
class IPlayerManager;
class IScreensController;
class IScreensManager;
class LevelsOrderingManager;
class ILocationProgress;
class LuaManager;
class SimpleActionController;
class TimeManager;
class UpdatedConfigs;
class ViewPresenter;

/// An app-context service, made at login and bound into conditions as "promotion" and "un_promo". Main thread only.
class PromotionManager : public ContextService {
public:
    /// What conditions can ask.
    static void Describe(TypeBuilder<PromotionManager>& type);

    PromotionManager();
    ~PromotionManager() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    void SetupUnifiedPromotionConfig(IConfig& config, const UpdatedConfigs& updated);

    /// Ends what is over, preloads what the player has reached and starts what may start.
    void Refresh();
    [[nodiscard]] bool ShouldAutoShow(ScreenType screen, PromotionAutoShowPriority priority);
    void AutoShow(ScreenType screen, PromotionAutoShowPriority priority);
    void InvokeAutoShowActions(Promotion& promotion);
    void InvokeHudActions(Promotion& promotion);
    void InvokeBannerActions(Promotion& promotion);
    /// Opens the pop-up of an active promotion; the promise, if any, resolves when it hides.
    void ShowPromotionModal(const std::string& promotionUid, std::optional<Promise<>> promise);

    [[nodiscard]] const OrderedMap<std::string, std::shared_ptr<Promotion>>& ActivePromotions() const {
        return _activePromotions;
    }
    [[nodiscard]] Promotion* FindPromotion(std::string_view uid) const;
    /// The promotion whose pop-up was opened last; never cleared.
    std::shared_ptr<Promotion> CurrentlyShownPromotion;

    [[nodiscard]] bool WasActive(std::string_view uid) const;
    [[nodiscard]] double GetPromotionActivationTime(std::string_view uid) const;
    void SetPromotionActivationTime(std::string_view uid, double time);
    [[nodiscard]] bool WasActiveInCurrentCycle(std::string_view uid) const;

    [[nodiscard]] std::vector<std::string> AnsweredSurveys() const;
    [[nodiscard]] std::vector<std::string> InteractedPromotions() const;
    [[nodiscard]] bool IsSurveyAnswered(const std::string& surveyUid) const;
    [[nodiscard]] bool IsPromotionInteracted(const std::string& key) const;
    /// Records an interaction key of a promotion's view, once.
    void MarkInteracted(std::string_view key);
    /// Records a survey among the player's answered ones, once.
    void MarkSurveyAnswered(std::string_view surveyUid);
    [[nodiscard]] bool WasActiveWithNameStartingFrom(const std::string& prefix) const;
    /// Counts a show of the promotion, in this session and in the saved game; an empty uid counts nothing.
    void MarkPromotionAsShown(const std::string& uid);
    [[nodiscard]] int PromotionShowedCountThisSession(const std::string& uid) const;
    [[nodiscard]] int PromotionShowedCountTotal(const std::string& uid) const;
    [[nodiscard]] int TotalPromotionsShowedCountThisSession() const { return _promotionsShowedTotalThisSession; }
    [[nodiscard]] int GetNumberOfSessionsSinceLastShown(const std::string& uid) const;
    [[nodiscard]] int TimeSinceLastShown(const std::string& uid) const;
    [[nodiscard]] std::string GetCountryCode() const;
    [[nodiscard]] std::string GetCountryTier(const std::string& countryCode) const;
    [[nodiscard]] bool IsCountryTier(const std::string& tier) const;
    [[nodiscard]] bool HasPurchasedWithinPromotion(const std::string& iapUid, const std::string& promotionUid) const;
    [[nodiscard]] bool HasNotPurchasedWithinPromotion(const std::string& iapUid, const std::string& promotionUid) const;

    /// After every rebuild of the promotion set.
    Signal<> PromotionsInitialized;

private:
    void InitCountries(IConfig& config);
    void EndActivePromotions();
    void PreloadBundles();
    void StartInactivePromotions();
    void ExecuteActions(Promotion& promotion, const std::vector<PromotionAction>& actions);
    void RunActions(std::shared_ptr<Promotion> promotion, std::shared_ptr<std::vector<PromotionAction>> actions,
                    size_t next);
    [[nodiscard]] bool CanShowNow(const Promotion& promotion, ScreenType screen,
                                  PromotionAutoShowPriority priority) const;
    [[nodiscard]] bool IsNetworkReachable() const;
    [[nodiscard]] double Now() const;
    [[nodiscard]] PBGame::PBPromotionData* Data() const;
    /// None without the record, its config or a saved activation.
    [[nodiscard]] std::optional<bool> PurchasedWithin(const std::string& iapUid, const std::string& promotionUid,
                                                      bool withoutHistory) const;
    void ScreenChangedHandler(ScreenType screen, IScreensController*, ViewPresenter*);
    void ModalShownHandler(ModalsType modal);
    void Subscribe();
    void Unsubscribe();

    OrderedMap<std::string, std::shared_ptr<Promotion>> _promotionsByUid;
    OrderedMap<std::string, std::vector<std::shared_ptr<Promotion>>> _promotionsByCategories;
    OrderedMap<std::string, std::shared_ptr<Promotion>> _activePromotions;
    std::vector<std::shared_ptr<Promotion>> _cachedPromotionsList;
    std::vector<std::shared_ptr<const PBConfig::CountriesTiersConfig>> _countriesTiersConfig;
    std::map<const PBConfig::CountriesTiersConfig*, std::vector<std::string>> _countriesTiersCodesCached;
    std::string _lastLevelCheckedForBundles;
    bool _bundlesChecked = false;
    int _promotionsShowedTotalThisSession = 0;
    std::map<std::string, int> _promotionsShowedThisSession;

    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<IAccountManager> _accountManager;
    Service<LuaManager> _luaManager;
    Service<TimeManager> _timeManager;
    Service<IScreensManager> _screensManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IModalsManager> _modalsManager;
    Service<SimpleActionController> _actions;
    Service<ILocationProgress> _locationManager;
    Service<LevelsOrderingManager> _levelsOrdering;
    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<IBundleManager> _bundleManager;
    Service<INetworkStatusObserver> _network;
};

}  // namespace QFN
