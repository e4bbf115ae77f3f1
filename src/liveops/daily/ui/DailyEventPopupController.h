// The daily tour's pop-up: the word, its levels, the timers, the picture and the one call-to-action that the tour's
// state allows.
#pragma once

#include "base/Enum.h"
#include "core/routines/ITickSystem.h"
#include "engine/animation/Tween.h"
#include "liveops/daily/DailyEvent.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class Button;
class DailyEventManager;
class DailyEventPopupVM;
class GenericSpeechBubble;
class IEventDispatcher;
class ILocationProgress;
class IModalsManager;
class IPlayerManager;
class IScreensManager;
class IPoiScreenOpenings;

QFN_ENUM(DailyEventButtonType, int, NoButton, Go, KnowMore, Collect, KnowMoreSmall, StartNext);

/// What the controller hands its view; made once and reused.
class DailyEventPopupViewModel {
public:
    /// The one rule from a tour's state to its call-to-action; every part of the view asks it afresh.
    [[nodiscard]] static DailyEventButtonType GetButtonType(const IDailyEvent* dailyEvent);

    IDailyEvent* DailyEvent = nullptr;
    bool AllowInfoPanel = false;
    bool IsLostCurrentStreak = false;

    /// The view must draw itself again.
    Signal<> OnDailyEventUpdatedEvent;
    Signal<int> OnLevelClicked;
    Signal<DailyEventButtonType> CallToActionButtonClicked;
};

/// The view of the pop-up, with the sounds that its template chooses.
class IDailyEventVMSetter : public ModalsViewPresenter {
public:
    virtual void SetupViewModel(DailyEventPopupViewModel& model) = 0;

    [[nodiscard]] virtual const std::string& GoToLevelSfx() const = 0;
    [[nodiscard]] virtual const std::string& GoToPOISfx() const = 0;
    [[nodiscard]] virtual const std::string& CollectSfx() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowCollectStateSfx() const = 0;
    [[nodiscard]] virtual float OnShowModalCollectSfxDelay() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowInProgressStateSfx() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowBrandNewStateSfx() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowDiscoverState() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowPlayerLostState() const = 0;
    [[nodiscard]] virtual const std::string& OnModalShowFinishedWinState() const = 0;
};

class DailyEventVMSetter final : public IDailyEventVMSetter {
public:
    static void Describe(TypeBuilder<DailyEventVMSetter>& type);

    void SetupViewModel(DailyEventPopupViewModel& model) override;
    /// Clip events of the window's entrance: the pop-up cannot be closed while it comes in.
    void OnStartAnimation();
    void OnIdleAnimation();

    [[nodiscard]] const std::string& GoToLevelSfx() const override { return _goToLevelSFX; }
    [[nodiscard]] const std::string& GoToPOISfx() const override { return _goToPOISFX; }
    [[nodiscard]] const std::string& CollectSfx() const override { return _collectSFX; }
    [[nodiscard]] const std::string& OnModalShowCollectStateSfx() const override { return _onModalShowCollectStateSfx; }
    [[nodiscard]] float OnShowModalCollectSfxDelay() const override { return _onModalShowCollectStateDelay; }
    [[nodiscard]] const std::string& OnModalShowInProgressStateSfx() const override {
        return _onModalShowInProgressStateSfx;
    }
    [[nodiscard]] const std::string& OnModalShowBrandNewStateSfx() const override {
        return _onModalShowBrandNewStateSfx;
    }
    [[nodiscard]] const std::string& OnModalShowDiscoverState() const override { return _onModalShowDiscoverState; }
    [[nodiscard]] const std::string& OnModalShowPlayerLostState() const override { return _onModalShowPlayerLostState; }
    [[nodiscard]] const std::string& OnModalShowFinishedWinState() const override {
        return _onModalShowFinishedWinState;
    }

private:
    void OnShow() override;
    void OnHide() override;

    std::string _goToLevelSFX = "GenericButtonTap";
    std::string _goToPOISFX = "GenericButtonTap";
    std::string _collectSFX = "OpenWallet";
    std::string _onModalShowCollectStateSfx;
    float _onModalShowCollectStateDelay = 0.5f;
    std::string _onModalShowInProgressStateSfx;
    std::string _onModalShowBrandNewStateSfx;
    std::string _onModalShowDiscoverState;
    std::string _onModalShowPlayerLostState;
    std::string _onModalShowFinishedWinState;
    Ref<GenericSpeechBubble> _rewardSpeechBubble, _wordSpeechBubble;
    Ref<Button> _rewardSpeechBubbleButton, _wordSpeechBubbleButton;
    Ref<Button> _veilButton;

    /// The declarative form of the same state, which the template's setters follow through the root's holder.
    void RefreshBindingModel();
    DailyEventPopupViewModel* _popupModel = nullptr;
    std::shared_ptr<DailyEventPopupVM> _bindingModel;
    /// The serial of the binding model's tour, which may be gone while the model waits for the next show.
    std::uint64_t _bindingModelSerial = 0;
};

/// Made by the modals builder for the tour manager, which alone shows it.
class DailyEventPopupController : public BaseModalsController<IDailyEventVMSetter>, public ITickable {
public:
    static constexpr float TICK_DELAY = 1;

    [[nodiscard]] int DisplayPriority() const override { return 1600; }
    void SetupInfoPanel(bool allowInfoPanel) { _allowInfoPanel = allowInfoPanel; }
    void Tick() override;
    [[nodiscard]] DailyEventPopupViewModel* Model() const { return _model.get(); }

    /// The player closed it with its close button.
    Signal<> IntentionalyClosed;

private:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnHide() override;

    void InitModel();
    [[nodiscard]] bool IsJustLostTheStreak() const;
    void Subscribe();
    void Unsubscribe();
    void OnIntentionalyClosed() { IntentionalyClosed(); }
    void PlayShowModalSFX(DailyEventRecordState state);
    void RefreshView();
    void OnDailyEventChanged(IDailyEvent* dailyEvent);
    void OnCallToActionClicked(DailyEventButtonType buttonType);
    void OnLevelClicked(int levelHashCode);
    void OpenCurrentLevel();
    void OpenLevel(const std::string& levelUid);
    void FocusOnSelectedLevel();
    void MoveToLevelAndStart();
    void GoToPOIScreen();
    void CollectReward();
    void StartNextEvent();

    Service<DailyEventManager> _dailyEventManager;
    Service<ILocationProgress> _locationManager;
    Service<IScreensManager> _screensManager;
    Service<IModalsManager> _modalsManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPoiScreenOpenings> _poiOpenings;
    Ref<IContext> _context;
    IDailyEvent* _dailyEvent = nullptr;
    float _tickTimer = 0;
    std::unique_ptr<DailyEventPopupViewModel> _model;
    bool _isModalDisplayed = false;
    std::map<DailyEventButtonType, void (DailyEventPopupController::*)()> ButtonConfig;
    std::string _levelUidToFocus;
    bool _allowInfoPanel = false;
    Tween _collectSound;
};

}  // namespace QFN
