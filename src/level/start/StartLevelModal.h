// The window between a tap on a level's marker and the level: the stages and their rewards, the pre-level boosters,
// and the button that starts the level. After a lost level the level screen opens it again as a retry, with the
// level's goals.
#pragma once

#include "base/Math.h"
#include "base/OrderedMap.h"
#include "config_tables/LevelTables.h"
#include "engine/runtime/Asset.h"
#include "level/start/BoosterView.h"
#include "match3/model/Stage.h"
#include "saved_game/WorldRecords.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "world/map/popups/ILevelStart.h"

namespace QFN {

class StartLevelAdRewardController;
class AdInvocationManager;

class AlphaGroup;
class BoostersManager;
class IVideoAdConditionValidator;
class ITutorialManager;
class GoalViewHelper;
struct GoalViewData;
class ItemsListPanel;
class GameEventBase;
class GameEventIcon;
class IConfig;
class IDailyEventManager;
class IGameEventManager;
class IScreensBuilder;
class IEventDispatcher;
class LivesManager;
class Image;
class IPlayerManager;
class Level;
class LevelStarter;
class LocalizedTextPro;
class LockManager;
class PopupStagePaletteApplier;
struct Sprite;
class StartLevelModalTierView;
class StartLevelCompetitionEventPanel;
class StartLevelRaceEventPanel;
struct StartLevelEventPanelShownStatusEvent;
class Text;
class Template;
using IBoosterManager = BoostersManager;
using ILevel = Level;
using ILockManager = LockManager;
using ILivesManager = LivesManager;

namespace Match3 {
class GoalsSystem;
}

class StartLevelViewPresenter : public ModalsViewPresenter {
public:
    static constexpr std::string_view RetryLevelText = "BETTER_TRY_NEXT_TIME";
    static constexpr std::string_view StartLevelText = "START_LEVEL_AD_REWARD_BUTTON_TITLE";
    /// The badges of the second and third stage: how much more their reward is than the first stage's.
    static constexpr int BetterBonusPercent = 25, BestBonusPercent = 50;

    static void Describe(TypeBuilder<StartLevelViewPresenter>& type);

    Signal<const std::string&> PurchaseBoosterClicked;
    Signal<> PlayButtonClicked;
    Signal<> AdButtonClicked;

    /// Nothing without a state. A level without a number of its own is titled by `nameTextId`.
    void SetupLevelData(const FBConfig::LevelConfig& levelConfig, const PBGame::LevelState* levelState,
                        bool isDailyEvent, bool isRetry, std::string_view nameTextId = {});
    /// After SetupLevelData, for a round of a side-map or mayor event: the round in the title, no stage of the city.
    void SetupLevelDataForEvent(const FBConfig::LevelConfig& levelConfig, const GameEventBase& gameEvent, bool isRetry);
    void SetupGoals(int scoreToAchieve, const std::vector<GoalViewData>& goals);
    void SetupFennec(bool showFennec);
    void HighlightBooster(std::string_view boosterUid);
    void RefreshBoosters();
    [[nodiscard]] bool IsRaceEventPanelEnabled() const { return _raceEventPanelEnabled; }

private:
    void OnContextInitialized(IContext& context) override;
    void SetupTiers(const FBConfig::LevelConfig& levelConfig, Stage stage, bool showStar);
    void SetupEventPanel(bool isRetry);
    void SetEventPanelAnchors(bool shown);
    void OnEventPanelShownCallback();
    void OnEventPanelShownStatus(const StartLevelEventPanelShownStatusEvent& event);
    void SetupBoosters(const FBConfig::LevelConfig& levelConfig, Stage stage);
    [[nodiscard]] BoosterView::State GetBoosterState(const std::string& uid);
    [[nodiscard]] bool IsBoosterEquipped(const std::string& uid);
    void BoosterClickHandler(const std::string& uid);
    void OnPlayButton() { PlayButtonClicked(); }
    void OnAdButton() { AdButtonClicked(); }

    Ref<Text> _levelTitle, _levelDifficulty;
    Ref<Node> _levelDifficultyHolder;
    Ref<LocalizedTextPro> _playButtonText;
    Ref<Node> _mainPanelRoot;
    Vec2 _anchoredOffsetOnStart, _anchoredOffsetOnRetry;
    Ref<Node> _dailyEventHolder, _starsHolder, _goalsHolder;
    Ref<ItemsListPanel> _goalsPanel;
    Ref<Image> _warningImage;
    Ref<Text> _scoreText;
    Ref<Node> _vaduScoreHolder;
    Ref<Text> _vaduMultiplierText;
    Ref<PopupStagePaletteApplier> _popupStagePaletteApplier;
    Asset<Sprite> _silverWarningImage, _goldWarningImage, _repeatWarningImage;
    Ref<StartLevelModalTierView> _bronzeTierView, _silverTierView, _goldTierView, _repeatTierView;
    Ref<Node> _adBooster, _fennecPanel;
    Ref<Node> _playButton;
    Asset<Template> _boosterPrefab;
    Ref<Node> _boosterRoot;
    OrderedMap<std::string, Ref<BoosterView>> _boosters;
    std::vector<std::string> _boosterUids;
    Service<IVideoAdConditionValidator> _videoAdConditionValidator;
    Service<ITutorialManager> _tutorialManager;
    Service<IBoosterManager> _boosterManager;
    Service<IPlayerManager> _playerManager;
    Service<ILockManager> _lockManager;
    Ref<GameEventIcon> _gameEventIcon;
    Ref<StartLevelRaceEventPanel> _raceEventPanel;
    Ref<StartLevelCompetitionEventPanel> _startLevelCompetitionEventPanel;
    Service<IGameEventManager> _gameEventManager;
    Service<IDailyEventManager> _dailyEvents;
    Service<IScreensBuilder> _screensBuilder;
    bool _raceEventPanelEnabled = false;
};

using IStartLevelViewPresenter = StartLevelViewPresenter;

class StartLevelController : public BaseModalsController<IStartLevelViewPresenter>, public IStartLevelForm {
public:
    /// Every so many losses in a row the mascot suggests a booster.
    static constexpr int USE_BOOST_MODAL_SHOW_AFTER_LOSSES = 2;

    void SetupAsStartLevel(const std::string& levelUid, bool isDailyEvent) override;
    /// The goals come from the goal system; the helper is not built yet and may be null.
    void SetupAsRetryLevel(GoalViewHelper* goalViewHelper, const Match3::GoalsSystem* goalSystem, const ILevel& level,
                           bool isDailyEvent, std::function<void()> retryCallback, std::function<void()> exitCallback);

    [[nodiscard]] int DisplayPriority() const override { return 1700; }
    [[nodiscard]] bool ShouldHideHudWhenPushed() const override { return false; }

    [[nodiscard]] bool IsStartLevelRequested() const override { return _startLevelRequested; }

protected:
    void OnInitializeByContext(IContext& context) override;
    virtual PBGame::LevelState* GetLevelState(const std::string& levelUid);
    virtual void SetupView();
    virtual void StartLevel();

    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;

    std::string _levelUid;
    bool _isDailyEvent = false;
    Service<ILivesManager> _livesManager;
    Service<IConfig> _config;
    Service<ILockManager> _lockManager;
    Service<LevelStarter> _levelStarter;
    Service<IBoosterManager> _boosterManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<AdInvocationManager> _adInvocationManager;
    Service<IDailyEventManager> _dailyEvents;
    bool _isRetry = false;
    /// Set once Play has started the level, until the next start form.
    bool _startLevelRequested = false;

private:
    [[nodiscard]] bool TryAutoShowBoostersHighlight(const std::string& levelUid, int losesStreak);
    void SetVisibleLivesWidget(bool visible);
    void PlayButtonHandler();
    void AdButtonHandler();
    void PurchaseBooster(const std::string& boosterUid);
    void RefreshBoosters();
    void ListenToView(bool listen);
    void Subscribe();
    void Unsubscribe();

    bool _goButtonClicked = false;
    /// A retried trading card's level goes by the name of the card's person, not by the number of the road's level
    /// beside which the card stands, as it does on its own screen.
    std::string _retriedCardName;
    int _lastUseBoostLoseStreakShow = 0;
    bool _isFirstUseBoostShowOnThisSession = true;
    std::vector<std::string> _boosterUids;

    GoalViewHelper* _goalViewHelper = nullptr;
    const Match3::GoalsSystem* _goalSystem = nullptr;
    std::function<void()> _retryCallback, _exitCallback;
    std::shared_ptr<Object> _subscriptions;
    Ref<StartLevelAdRewardController> _startLevelAdRewardController;
};

}  // namespace QFN
