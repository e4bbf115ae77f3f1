#pragma once

#include "config/IConfig.h"
#include "core/screens/ScreenType.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "liveops/quests/IQuestAccessor.h"
#include "liveops/quests/PlayerObjectivesManager.h"

namespace QFN {

class ICoroutineExecutor;
class IEventDispatcher;
class IPlayerManager;
class IScreensController;
class IScreensManager;
class IUIWalletManager;
class ILocationProgress;
class LuaManager;
class IQuestWonders;
class Player;
class QuestManagerValidator;
class ViewPresenter;
class WalletManager;

/// The quest side of the game: starts each quest whose requirements, city and enable condition allow it, starts its
/// objectives one after another, pays and claims the objectives that are done, and ends quests as completed or
/// expired, announcing each step on the event bus. The conditions are checked again every 10 seconds away from the
/// levels, and on a few events. Made by the app object at login; lives as long as the app.
class QuestManager : public Object, public IObjectiveConfigProvider, public IQuestAccessor {
public:
    static constexpr double DELAY_BETWEEN_QUESTS_CONDITIONS_REFRESHES = 10.0;

    QuestManager();
    ~QuestManager() override;

    void Init(IConfig& config, PlayerObjectivesManager& playerObjectivesManager, LuaManager& luaManager,
              IEventDispatcher& eventDispatcher, WalletManager& walletManager, IPlayerManager& playerManager,
              IQuestWonders& wonders, ICoroutineExecutor& coroutineExecutor, ILocationProgress& locationManager,
              IScreensManager& screensManager);
    void SetUIWalletManager(IUIWalletManager* uiWalletManager) { _uiWalletManager = uiWalletManager; }

    void QuestsConditionsRefresh() override;
    [[nodiscard]] bool HasQuest(std::string_view questUid) const override;
    [[nodiscard]] Quest* GetQuest(std::string_view questUid) const override;
    [[nodiscard]] Quest* GetQuestByRequired(std::string_view questUid) const override;
    [[nodiscard]] std::vector<Quest*> GetQuestsInProgress(std::string_view location) const override;
    [[nodiscard]] std::vector<Quest*> GetQuestsInProgressByType(std::string_view location,
                                                                QuestType questType) const override;
    OrderedMap<std::string, int> ClaimRestoration(std::string_view placeableUid, std::string_view tag) override;

    [[nodiscard]] bool IsQuestInProgress(std::string_view questUid) const;
    [[nodiscard]] bool IsQuestCompleted(std::string_view questUid) const;
    [[nodiscard]] bool IsQuestExpired(std::string_view questUid) const;
    [[nodiscard]] FBConfig::QuestConfig GetQuestConfig(std::string_view questUid) const;
    [[nodiscard]] FBConfig::QuestObjectiveConfig GetObjectiveConfig(std::string_view questUid,
                                                                    std::string_view objectiveUid) override;

    [[nodiscard]] ObjectiveProgressPtr GetObjectiveProgress(std::string_view questUid, std::string_view uid) const;
    [[nodiscard]] bool HasObjectiveStarted(std::string_view questUid, std::string_view uid) const;
    [[nodiscard]] ObjectiveState GetObjectiveStatus(std::string_view questUid, std::string_view uid) const;
    void SetObjectiveState(std::string_view questUid, std::string_view uid, ObjectiveState state);
    [[nodiscard]] int GetObjectiveProgressNumber(std::string_view questUid, std::string_view objectiveUid);
    [[nodiscard]] static bool HasObjectiveActionsToExecute(const FBConfig::QuestObjectiveConfig& objectiveConfig);
    [[nodiscard]] bool IsQuestEnableConditionSatisfied(const FBConfig::QuestConfig& questConfig);

    /// Pays and claims one objective, whatever its state, and flies its reward.
    void ClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig);
    /// The same under that transaction tag, flown only with `fly`; answers what it paid.
    OrderedMap<std::string, int> ClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                                std::string_view tag, bool fly);
    /// After a claim: ends the quest, or starts its next objective.
    void UpdateQuestProgress(Quest& quest);

    /// The quest that builds the placeable, or an empty text.
    [[nodiscard]] std::string GetPlaceableQuestByPOI(std::string_view poiUid) const;
    /// The quest that builds the placeable of that point-of-interest entity, or null.
    [[nodiscard]] Quest* GetQuestForPOIEntity(std::string_view poiEntityUid) const;
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);

    /// For the tools and the migration: no event, reward or action.
    void ForceClaimObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig);
    void ForceResetObjective(const FBConfig::QuestObjectiveConfig& objectiveConfig);
    void ForceUpdateQuestProgressWithoutEvents(Quest& quest);

private:
    void InitConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void FilterQuestsConfig();
    void InitQuests();

    bool ForceCheckQuestsForEnterCondition();
    [[nodiscard]] bool CanStartQuest(const FBConfig::QuestConfig& questConfig);
    [[nodiscard]] bool IsQuestNonStarted(const FBConfig::QuestConfig& questConfig) const;
    [[nodiscard]] bool IsQuestRequirementSatisfied(const FBConfig::QuestConfig& questConfig) const;
    [[nodiscard]] bool IsQuestLocationSatisfied(const FBConfig::QuestConfig& questConfig) const;
    void StartQuest(const FBConfig::QuestConfig& questConfig);
    /// Whether the quest is about a wonder that has been inaugurated already, and whose opening is over.
    [[nodiscard]] bool IsWonderOfQuestRestored(const FBConfig::QuestConfig& questConfig) const;
    bool StartNextObjective(const FBConfig::QuestConfig& questConfig, bool executeActions);
    [[nodiscard]] FBConfig::QuestObjectiveConfig GetNextObjectiveToStart(const FBConfig::QuestConfig& questConfig);
    void StartFirstObjectiveAction(const FBConfig::QuestObjectiveConfig& objectiveConfig,
                                   const ObjectiveProgressPtr& record);
    void AddQuestToCompleted(Quest& quest);
    void AddQuestToExpired(Quest& quest);
    void RemoveObjectivesOf(Quest& quest);
    void UpdateQuestProgressForExpiration(Quest& quest);
    void ValidateInProgressQuests();
    void CleanUselessQuestData();
    void Pay(const OrderedMap<std::string, int>& reward, std::string_view family, std::string_view item,
             std::string_view tag, bool fly = true);
    /// A quest's reward that its last objective's claim earns flies once the objective's own reward has landed.
    void FlyQuestRewards();

    void Subscribe();
    void Unsubscribe();
    void ObjectiveCompletedEventHandler(const ObjectiveProgressPtr& record);
    void ObjectiveExpiredEventHandler(const ObjectiveProgressPtr& record);
    void ModalVisitedHandler(const std::string& modalName);
    void PlaceableConstructedEventHandler();
    /// A wonder's inauguration claims the restoration that its quest waits for.
    void PlaceableInauguratedEventHandler(const std::string& placeableUid);
    /// Paid and flown at once, where no opening is shown.
    void ClaimAndFlyRestoration(const std::string& placeableUid);
    /// Pays the restorations that a run which ended while a wonder's opening played left unpaid.
    void ClaimLeftRestorations();
    /// Whether the quest's objective of restoring its wonder was under way, in this run or an earlier one.
    [[nodiscard]] bool WasRestorationAwaited(const FBConfig::QuestConfig& questConfig) const;
    Routine BackgroundQuestConditionsRefresh();

    [[nodiscard]] Player* _player() const;

    IConfig* _config = nullptr;
    std::vector<std::string>* _completedQuests = nullptr;
    std::vector<std::string>* _expiredQuests = nullptr;
    std::vector<std::string> _inProgressQuests;
    std::unique_ptr<QuestManagerValidator> _questManagerValidator;
    ConfigDictionary<FBConfig::QuestConfig> _questsConfigDictionary;
    OrderedMap<std::string, QuestPtr> _questsMap;
    std::vector<QuestPtr> _retiredQuests;
    std::vector<FBConfig::QuestConfig> _questsConfigList;
    PlayerObjectivesManager* _playerObjectivesManager = nullptr;
    LuaManager* _luaManager = nullptr;
    ICoroutineExecutor* _coroutineExecutor = nullptr;
    ILocationProgress* _locationManager = nullptr;
    IQuestWonders* _wonders = nullptr;
    IEventDispatcher* _eventDispatcher = nullptr;
    OrderedMap<std::string, FBConfig::QuestConfig> _placeableQuestsByPOIUid;
    WalletManager* _walletManager = nullptr;
    IUIWalletManager* _uiWalletManager = nullptr;
    IPlayerManager* _playerManager = nullptr;
    RoutineHandle _backgroundQuestConditionsRefresh;
    IScreensManager* _screensManager = nullptr;
    ScreenType _currentScreenType = ScreenType::None;
    /// Wonders inaugurated on the map whose opening is still being shown: the map claims their restoration as the
    /// opening ends, or the change of screen does.
    std::vector<std::string> _inaugurationsOnShow;
    /// Wonders whose restoration an earlier run left unpaid, to pay at the end of the refresh that found them.
    std::vector<std::string> _restorationsLeft;
    /// While a claimed objective's reward flies.
    bool _isObjectiveRewardFlying = false;
    /// Flies the quests' rewards in place of a flight that does not report its end; dropped once one does, and by the
    /// next claim, which waits on its own flight.
    Tween _objectiveFlightPatience;
};

}  // namespace QFN
