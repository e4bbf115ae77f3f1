#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/BoosterEvents.h"
#include "core/screens/ScreenType.h"
#include "engine/animation/Tween.h"
#include "level/IForceWinLosable.h"
#include "level/LevelControllerBase.h"
#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/goals/GoalState.h"

namespace QFN {

class AssistSystem;
class BoostersManager;
class ILevelScoreAcceptor;
class GameEventMatch3ManagerBase;
class SimpleRaceEventMatch3Manager;
class ILocalizationManager;
class IModalsBuilder;
class INetworkStatusObserver;
class IScreensBuilder;
class LevelAnalyticsReporter;
class Match3ReplayRecordingController;
class LevelControllerReferenceProxy;
class Canvas;
class PopupManager;
class POIManager;
class StealingManager;
class IDailyEventManager;
class LivesManager;
class LocationManager;
class Match3BoostProgressProvider;
class WalletManager;

/// What losing the attempt would cost besides a life, for the pop-ups that warn of it.
struct LevelStakes {
    int EventScore = 0;
    std::string EventUid;
    bool IsCompetitionProgressLost = false;
    bool IsDailyStreakLevel = false;
    bool IsRaceStreakBroken = false;
    int RaceScore = 0;
    bool IsDoubleScoreActive = false;
    /// The event's score would have reached its next milestone.
    bool IsMilestoneLost = false;
};

/// Plays a level of a city: starts its attempts, takes the life and the boosters, books the result and leads on to the
/// next pop-up or screen. A win is booked as soon as it is known, and every other end once the player accepts it.
class LevelController : public LevelControllerBase, public IForceWinLosable {
public:
    /// The offer that follows a loss: this booster, with so many moves.
    static constexpr auto ITEM_UID = "shovel";
    static constexpr int MOVES_ADD_COUNT = 5;

    static void Describe(TypeBuilder<LevelController>& type);

    void Init(IContext& previousContext) override;
    void OnShow() override;
    void OnHide() override;
    void RunGame(bool skipLevelStartNarrative) override;
    void RetryLevelAfterLose() override;

    bool IsEditor() const override { return false; }
    [[nodiscard]] virtual bool CanRetryLevelAfterLose() const { return true; }
    /// A level that ends in a win however its moves go, and so costs no life.
    [[nodiscard]] virtual bool IsLevelUnlosable() const { return false; }
    /// Where a level that is lost or left returns to.
    [[nodiscard]] virtual ScreenType FallbackScreen() const { return ScreenType::MapScreen; }

    void OnControlMenuClicked();
    /// What the exit menu does when the player confirms. Too late once the end is booked.
    void Leave();
    void SetMenuButtonInteractable(bool interactable);

    // For the pop-ups of a lost level.
    [[nodiscard]] LevelStakes GetStakes() const;
    [[nodiscard]] bool IsDoubleScoreActive() const;
    [[nodiscard]] bool WillCompetitionEventProgressBeLost() const;
    /// The board's upper and lower edge, in the world.
    [[nodiscard]] std::pair<float, float> GetGridPositions() const;
    [[nodiscard]] bool ShouldShowLevelLoseWarning(LevelOutcome outcome) const;
    [[nodiscard]] static bool IsLevelOutcomeAllowDisplayBoosterOffer(LevelOutcome outcome);
    void ShowBoosterOfferModalOrExit(LevelOutcome outcome);
    void BoosterAndMovesBoughtHandler();
    void CancelledBoosterAndMovesPurchaseHandler(LevelOutcome outcome);
    void IncrementPurchasePlus5Counter() { ++_purchasePlus5Counter; }
    void ResetPurchasePlus5Counter() { _purchasePlus5Counter = 0; }
    void LoadNextScreenAfterOutOfMoves() { HandlePostLevelLose(); }
    void OnConfirmedLevelRetry() { RetryLevelAfterLose(); }
    virtual void OnConfirmedLevelExitWithoutRetry();
    void ShowFallbackScreen();

    void ForceWin() override;
    void ForceLose() override;
    void CollectGoals() override;
    void GetReplayData() override;
    void SetOneMove() override;
    void ShowOutOfMoves() override;

protected:
    void AggregateProxyDependencies() override;
    void RegisterSpecificServices(ScopedContext& context, IContext& previousContext) override;
    void OnContextInitialized(IContext& previousContext, IContext& context) override;
    void Subscribe() override;

    void OnRemainingMovesChanged(const RemainingMovesChanged& event) override;
    void OnLevelResultPredicted(const LevelResultPredicted& event) override;
    void OnLevelEnded(const LevelEndedEvent& event) override;

    virtual void OnFirstMove();
    virtual void OnSuccess();
    virtual void HandlePostLevelLose();

    void SaveLevelData(LevelOutcome outcome);
    void HandleInventoryOnLevelEnded(LevelOutcome outcome);
    void UpdateLevelPOIState();
    /// A wonder level's win opens its point of interest.
    void UnlockLevelPOI(const std::string& entityUid);

    // What the kinds of level on this controller share of the attempt's steps and state.
    void LogStart(std::string_view what) const;
    void ForgetAttempt();
    void OnBoardRevealStarted();
    void ShowLevelDescription();
    void OnEquippedAutoBoostApplied(const EquippedAutoBoostAppliedEvent& event);
    void OnMoreMovesAdded(const MoreMovesAddedEvent& event);
    void OnMoreMovesCancelled(const MoreMovesCancelledEvent& event);
    void GrantMoves(int quantity);
    Routine PlaceBoughtBoosters(std::vector<Match3::AutoBoostInstance> boosters);

    void BookWin(bool allowRecording);
    void BookLoss(LevelOutcome outcome);
    /// The level's reward, in the wallet and shown under the level's tag.
    void EarnLevelReward();
    /// What every win ends with: the event's points shown flying in (none for 0), the life back and the loss streak
    /// over, and the replay recorded if allowed.
    void EndWin(int shownEventScore, std::string_view eventUid, bool allowRecording);
    void GiveLifeBack();
    /// Spends the life and puts the event's points at stake, once, at the first move.
    void ChargeFirstMove();
    void ShowOutOfMovesModal(LevelOutcome outcome, bool skipBanner);
    [[nodiscard]] std::vector<std::string> SpentBoosterNames() const;
    void LeadOn(LevelOutcome outcome);

    /// Seconds from the fall of a lost board to the offer of a retry.
    float _gridFallNextScreenTransitionDelay = 2;
    float _gridFallNextScreenTransitionDelayTickingBomb = 2;

    // The attempt.
    std::vector<std::string> _spentAutoBoostersAtStart;
    std::optional<Match3::GoalState> _progressAchievedWhenMovesBought;
    bool _isStartedLevelPlay = false;
    bool _wasLifeSpent = false;
    bool _isStartedLevelWithAdditionalLives = false;
    /// Infinite lives ran as the attempt began, so it may begin with no life left.
    bool _isStartedWithInfiniteLives = false;
    bool _resultReceived = false;
    bool _nextStageReached = false;
    Stage _stageOnStart = Stage::Good;
    /// The mascot was ready to steal when the level was won.
    bool _wasStealingEnabled = false;
    int _purchasePlus5Counter = 0;
    Tween _postLoseDelay;

    Ref<LevelControllerReferenceProxy> _proxy;
    /// The screen's canvas, which lays the success pop-up out as the pop-ups' own while that shows on the screen.
    Ref<Canvas> _canvasScaler;
    Vec2 _referenceResolutionOnOpen{0, 0};
    Service<PopupManager> _popupManager;
    std::shared_ptr<AssistSystem> _assistSystem;
    std::shared_ptr<Match3BoostProgressProvider> _match3BoostProgress;
    std::shared_ptr<LevelAnalyticsReporter> _levelAnalyticsReporter;
    std::shared_ptr<Match3ReplayRecordingController> _replayRecordingController;
    /// The bridge to the live event that this level plays for; a new one for each level.
    std::shared_ptr<GameEventMatch3ManagerBase> _gameEventMatch3Manager;
    std::shared_ptr<SimpleRaceEventMatch3Manager> _raceEventMatch3Manager;
    Service<IDailyEventManager> _dailyEvents;

    Service<BoostersManager> _boosterManager;
    Service<ILevelScoreAcceptor> _levelScoreAcceptor;
    Service<POIManager> _poiManager;
    Service<LivesManager> _livesManager;
    Service<LocationManager> _locationManager;
    Service<WalletManager> _walletManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IScreensBuilder> _screensBuilder;
    Service<ILocalizationManager> _localizationManager;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<StealingManager> _stealingManager;
};

}  // namespace QFN
