// The race info pop-up: the race's or its stage's introduction, a help page and one button, start or play. It only
// tells how it was closed; joining or playing is the race manager's work.
#pragma once

#include "liveops/races/ui/RaceViewModels.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class ClockCountdownText;
class EventPictureRenderer;
class IPlayerManager;
class LocalizedTextPro;
class Text;

class RaceCompetitionInfoModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto EventPictureStringFormat = "{0}_event_picture";

    static void Describe(TypeBuilder<RaceCompetitionInfoModalViewPresenter>& type);

    virtual void Refresh(const RaceInfoViewModel& viewModel);
    void ShowHelpScreen() { SetHelp(true); }

    Signal<> PlayStartButtonPressedEvent;

protected:
    using ModalsViewPresenter::Refresh;
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;
    virtual void OnPlayStartButton() { PlayStartButtonPressedEvent(); }
    void SetHelp(bool help);

    Ref<Button> _playStartButton;
    Ref<LocalizedTextPro> _playStartButtonLocText;
    Ref<Text> _headerText;
    Ref<EventPictureRenderer> _eventPictureRenderer;
    Ref<ClockCountdownText> _clockText;
    Ref<Node> _infoScreen, _helpScreen;
    Ref<Button> _closeHelpScreen;
    /// Keeps the countdown's race.
    RaceInfoViewModel _shown;
};

using IRaceInfoModalViewPresenter = RaceCompetitionInfoModalViewPresenter;

class RaceEventInfoModalViewPresenter : public RaceCompetitionInfoModalViewPresenter {
public:
    static void Describe(TypeBuilder<RaceEventInfoModalViewPresenter>& type);
    void Refresh(const RaceInfoViewModel& viewModel) override;

private:
    Ref<Text> _raceBody;
};

/// Shows the stage's number and name for a streak race.
class FoodEventInfoModalViewPresenter : public RaceCompetitionInfoModalViewPresenter {
public:
    static void Describe(TypeBuilder<FoodEventInfoModalViewPresenter>& type);
    void Refresh(const RaceInfoViewModel& viewModel) override;

private:
    std::vector<Ref<Text>> _stageNumber;
    Ref<Text> _streakRaceStageBody, _streakRaceStageName;
};

/// Waits, with the close button off, while a join is under way.
class DiscoRushInfoModalViewPresenter : public RaceCompetitionInfoModalViewPresenter {
public:
    static void Describe(TypeBuilder<DiscoRushInfoModalViewPresenter>& type);
    void Refresh(const RaceInfoViewModel& viewModel) override;

protected:
    void OnPlayStartButton() override;

private:
    Ref<Text> _raceBody;
    Ref<Node> _loadingButtonObject;
    bool _startEvent = false;
};

/// Made by the race manager; the close callback runs once, after the pop-up has gone, with whether its button closed
/// it.
class RaceCompetitionInfoModalController : public BaseModalsController<IRaceInfoModalViewPresenter> {
public:
    using CloseCallback = std::function<void(bool okay, RaceEvent& raceEvent)>;

    [[nodiscard]] int DisplayPriority() const override { return -100; }

    void Setup(RaceInfoOpeningReason reason, RaceEvent& raceEvent, CloseCallback closeCallback, bool showHelp);
    using IModalsController::Setup;

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    virtual void PlayStartButtonHandler();

    Ref<RaceEvent> _raceEvent;
    bool _okayButtonClicked = false;

private:
    CloseCallback _closeCallback;
    RaceInfoViewModel _viewModel;
    Service<IPlayerManager> _playerManager;
};

class RaceEventInfoModalController : public RaceCompetitionInfoModalController {};
class FoodEventInfoModalController : public RaceCompetitionInfoModalController {};

/// Its button answers at once and leaves the pop-up open, until the manager closes it with the action it was given.
class DiscoRushInfoModalController : public RaceCompetitionInfoModalController {
public:
    using CloseCallback = std::function<void(bool okay, RaceEvent& raceEvent, std::function<void()> close)>;

    void Setup(RaceInfoOpeningReason reason, RaceEvent& raceEvent, CloseCallback closeCallback, bool showHelp);

protected:
    void OnPostHide() override {}
    void PlayStartButtonHandler() override;

private:
    CloseCallback _closeCallback;
};

}  // namespace QFN
