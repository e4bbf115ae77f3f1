// The race pop-up of a joined race: the stage's standings, the countdown and the button that moves the race on. It
// comes in the three themes of the races, each a pop-up type of its own.
#pragma once

#include "engine/runtime/Routine.h"
#include "liveops/races/ui/RaceLeaderboardViews.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class ClockCountdownText;
class EventPictureRenderer;
class IAccountManager;
class ICoroutineExecutor;
class IScreensManager;
class IPlayerManager;
class LocalizedTextPro;
class Text;
class RewardInfoController;
class StageInfoController;

/// What the three themes share. The block of the standings is hidden until the race's data is there.
class RaceCompetitionModalViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<RaceCompetitionModalViewPresenter>& type);

    Signal<> InfoButtonEvent, ContinueButtonEvent, ClaimButtonEvent, StartAgainButtonEvent;

    /// What needs no standings: the names and the countdown.
    virtual void RefreshRemoteDataIndependent(RaceEvent& raceEvent);
    virtual void UpdateButtons();
    virtual void RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) { UpdateButtons(); }
    /// Once visible: from what the player saw last to the present.
    virtual void StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) {}
    void SetLoadingStateActive(bool active);

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;
    virtual void ShowRewardButtonCallback(int placeIndex, Vec3 position);
    virtual void OnHideSpeechBubbleButton();
    void OnClaim() { ClaimButtonEvent(); }
    void OnContinue() { ContinueButtonEvent(); }
    void OnStartAgain();
    /// The stage part of the race's stage uid and the config named by its race part, as the race pictures ask.
    void ShowStagePicture(EventPictureRenderer& renderer, const char* format);
    /// The one button, or banner, of the race's state.
    enum class RaceButton { Continue, Claim, StartAgain, ContinueAfterLoss };
    [[nodiscard]] RaceButton CurrentButton() const;
    /// Continue says that it plays on where it leads to the race's next level: on the maps, in a race still running.
    void LabelContinue(Button& button, RaceButton state) const;
    /// The prize of a place of the current stage; none for a place that wins nothing, such as a food carnival's
    /// second and third.
    [[nodiscard]] std::optional<RewardMap> PrizeOfPlace(int placeIndex) const;

    Ref<Button> _infoButton;
    Ref<Text> _raceEventNameText;
    Ref<ClockCountdownText> _clockCountdownText;
    Ref<Node> _loadingStateCanvas, _loadedStateCanvas, _rewardInfoCanvas;
    std::vector<Ref<RewardInfoController>> _rewardInfoControllers;
    Ref<Button> _hideSpeechBubbleButton;
    Ref<QFN::RaceEvent> RaceEvent;
    Service<IScreensManager> _screensManager;
};

using IRaceCompetitionModalViewPresenter = RaceCompetitionModalViewPresenter;

/// The themes with a main text and a holder for each of continue, claim and start again, of which the race's state
/// shows one.
class RaceButtonHoldersModalViewPresenter : public RaceCompetitionModalViewPresenter {
public:
    static void Describe(TypeBuilder<RaceButtonHoldersModalViewPresenter>& type);

    void RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) override;
    void UpdateButtons() override;

protected:
    void OnContextInitialized(IContext& context) override;

    Ref<Text> _mainText;
    Ref<Button> _continueButton, _claimButton, _startAgainButton;
    Ref<Node> _continueButtonHolder, _claimButtonHolder, _startAgainButtonHolder;
};

/// The world race.
class RaceEventModalViewPresenter : public RaceButtonHoldersModalViewPresenter {
public:
    static void Describe(TypeBuilder<RaceEventModalViewPresenter>& type);

    void RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) override;
    void RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) override;
    void StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) override;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    Ref<Node> _flagGo;
    Ref<RaceEventLeaderboardView> _raceEventLeaderboardView;
};

/// The food carnival: the stage's picture, its number and a bubble that tells what a stage is.
class FoodCarnivalModalViewPresenter : public RaceButtonHoldersModalViewPresenter {
public:
    static constexpr auto EventPictureStringFormat = "{0}_fennec_picture";
    static constexpr auto StageInfoText = "FOODCARNIVAL_STAGE_INFO";

    static void Describe(TypeBuilder<FoodCarnivalModalViewPresenter>& type);

    void RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) override;
    void RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) override;
    void StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) override;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;
    void ShowRewardButtonCallback(int placeIndex, Vec3 position) override;
    void OnHideSpeechBubbleButton() override;

private:
    void OnStageInfoButton();

    Ref<EventPictureRenderer> _eventPictureRenderer;
    Ref<Node> _stageHolder;
    std::vector<Ref<Text>> _stageNumber;
    Ref<Node> _stageInfoSpeechBubble;
    Ref<Button> _stageInfoButton;
    Ref<StageInfoController> _stageInfoController;
    Ref<FoodCarnivalLeaderboardView> _foodCarnivalLeaderboardView;
};

/// The disco rush: a banner for the outcome and the player's rank; no start again.
class DiscoRushModalViewPresenter : public RaceCompetitionModalViewPresenter {
public:
    static constexpr auto EventPictureStringFormat = "{0}_leaderboard_event_picture";
    static constexpr auto RankNumberItem = "DISCORUSH_RANK_NUMBER_ITEM";

    static void Describe(TypeBuilder<DiscoRushModalViewPresenter>& type);

    void RefreshRemoteDataIndependent(QFN::RaceEvent& raceEvent) override;
    void UpdateButtons() override;
    void RefreshRemoteDataDependent(const RaceCompetitionViewModel& viewModel) override;
    void StartTransitionToActualState(const RaceCompetitionViewModel& viewModel) override;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;

private:
    Ref<EventPictureRenderer> _eventPictureRenderer;
    Ref<DiscoRushLeaderboardView> _discoRushLeaderboardView;
    Ref<Button> _claimButton, _continueButton;
    Ref<Node> _winBannerHolder, _looseBannerHolder, _regularBannerHolder;
    std::vector<Ref<LocalizedTextPro>> _rankNumberText;
    Ref<Button> _secondCloseButton;
    Ref<Text> _mainText;
};

/// Made by the race manager for a joined race: it loads in two steps and, once closed, remembers what it showed and
/// hands the outcome back to the manager.
class RaceCompetitionModalController : public BaseModalsController<IRaceCompetitionModalViewPresenter> {
public:
    [[nodiscard]] int DisplayPriority() const override { return -100; }

    void Setup(RaceEvent& raceEvent);
    using IModalsController::Setup;

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    void OnPostHide() override;

private:
    Routine FetchingWait();
    void Subscribe(bool subscribe);
    void OnInfo();
    void OnClaim() { HideModal(); }
    void OnContinue();
    void OnStartAgain();

    Ref<RaceEvent> _raceEvent;
    Service<IPlayerManager> _playerManager;
    Service<IAccountManager> _accountManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<ICoroutineExecutor> _coroutineExecutor;
    RoutineHandle _fetchingWaitRoutine;
    bool _continueButtonClicked = false;
    bool _startAgainButtonClicked = false;
};

class RaceEventModalController : public RaceCompetitionModalController {};
class FoodCarnivalModalController : public RaceEventModalController {};
class DiscoRushModalController : public RaceEventModalController {};

}  // namespace QFN
