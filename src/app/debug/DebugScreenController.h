#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config_tables/QuestTables.h"
#include "core/context/Service.h"
#include "engine/scene/Template.h"

namespace QFN {

class DailyTriviaManager;

class AdInvocationManager;
class Button;
class BoostersManager;
class IAccountManager;
class IAdsManager;
class IAssetsManager;
class IConfig;
class IConfigsLoader;
class IContext;
class ICoroutineExecutor;
class IEventDispatcher;
class IGameEventManager;
class ILeaderboardManager;
class ILevelLoader;
class ILocalizationManager;
class IModalsBuilder;
class IPlayerManager;
class IProfileManager;
class IResourceCacheHandle;
class IRestartable;
class IUIWalletManager;
class DebugLevelStarter;
class LevelStarter;
class LevelStatesDependenciesManager;
class LivesManager;
class LocationManager;
class MapPlaceableManager;
class QuestManager;
class VideoAdsPresenter;
class WalletManager;

/// One tool of the debug screen: the id that its button opens, and the template of its panel.
struct DebugPanelEntry {
    static void Describe(TypeBuilder<DebugPanelEntry>& type);

    std::string id;
    Asset<Template> panel;
};

/// The debug screen: a main panel of tool buttons, and the tools' panels opened over it on a stack, so that Back
/// returns to the one before. It resolves the game's services once, for every panel. Lives as long as the screen's
/// view.
class DebugScreenController : public Component {
public:
    static void Describe(TypeBuilder<DebugScreenController>& type);

    /// The view's context, and what leaves the screen.
    void Init(IContext& context, std::function<void()> exitCallback);

    /// The first panel of that id. An unknown id does nothing.
    void ShowPanel(std::string panelId);
    /// Closes the top panel or, with none open, leaves the screen.
    void OnBackClicked();
    void OnResetPlayer();
    void OnSettingsClicked();
    void OnAutoPopupClicked() {}
    void ShowAllLevels();
    void UnlockAllLevels();
    void OnTestAssetBundleClicked();
    void GeneratePerformanceReport() {}

    [[nodiscard]] std::string GenerateMailBody(std::string_view feedbackBody, const std::string* email) const;
    [[nodiscard]] static std::string FormatBytesToMB(long long bytes, int decimals);
    [[nodiscard]] static std::string FormatBytesToKB(long long bytes);

    [[nodiscard]] IContext& Context() const { return *_context; }
    [[nodiscard]] int OpenPanelCount() const { return static_cast<int>(_panelsQueue.size()); }
    [[nodiscard]] Node* TopPanel() const { return _panelsQueue.empty() ? nullptr : _panelsQueue.back().Get(); }

    static inline bool ShowAllLevelsOnMap = false;
    static inline bool UnlockAllLevelsOnMap = false;
    static inline bool TriggerGachaSpinAfterIAP = true;
    static constexpr std::string_view MAIL_POSTFIX = "\r\n\r\n\r\n\r\n";
    static constexpr std::string_view MailSubject = "KVRN Performance Report";
    static constexpr std::string_view TriggerGachaSpinKey = "TriggerGachaSpinAfterIAP";

    Ref<Node> panelsRoot;
    Ref<Node> mainPanel;
    std::vector<DebugPanelEntry> panels;

    // Handed from one quest panel to the next.
    FBConfig::QuestConfig LastQuestConfig;
    FBConfig::QuestObjectiveConfig LastQuestObjective;

    Service<IPlayerManager> playerManager;
    Service<IEventDispatcher> eventDispatcher;
    Service<IConfig> config;
    Service<IConfigsLoader> configLoader;
    Service<QuestManager> questManager;
    Service<WalletManager> walletManager;
    Service<BoostersManager> boosterManager;
    Service<IAdsManager> adsManager;
    Service<IAssetsManager> assetsManager;
    Service<ILeaderboardManager> leaderboardManager;
    Service<IResourceCacheHandle> resourceCacheHandle;
    Service<MapPlaceableManager> mapPlaceableManager;
    Service<IUIWalletManager> uiWalletManager;
    Service<LivesManager> livesManager;
    Service<ICoroutineExecutor> coroutineExecutor;
    Service<IGameEventManager> gameEventManager;
    Service<ILocalizationManager> localizationManager;
    Service<LocationManager> locationManager;
    Service<IAccountManager> accountManager;
    Service<IProfileManager> profileManager;
    Service<LevelStatesDependenciesManager> levelStatesDependenciesManager;
    Service<VideoAdsPresenter> videoAds;
    Service<AdInvocationManager> mapAdsManager;
    Service<DailyTriviaManager> dailyTriviaManager;
    Service<ILevelLoader> levelLoader;
    Service<LevelStarter> starter;
    /// For the match-3 panel's levels of a city that the game does not know.
    Service<DebugLevelStarter> debugStarter;

private:
    void Update() override;
    void ShowMain(bool shown);

    Ref<Button> _settingsButton, _autoPopupButton;
    std::vector<Ref<Node>> _panelsQueue;
    std::function<void()> _closeCallback;
    IContext* _context = nullptr;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IRestartable> _restartable;
};

}  // namespace QFN
