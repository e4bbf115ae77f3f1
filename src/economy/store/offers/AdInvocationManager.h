#pragma once

#include <functional>

#include "base/Enum.h"
#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class AdLimitsValidator;
class Animator;
class Button;
class ITickSystem;
class LocalizedTextPro;
class IWonderConstructions;
class Text;
class TimeManager;
class VideoAdsPresenter;

QFN_ENUM(WatchVideoAdViewState, int, Ready, NotAvailable, Cooldown, Loading);

/// The one entry point for showing a rewarded video for a source: it plays the video at once or opens the watch-video
/// pop-up first, and tells the caller how it went, at most once. Made at login and registered in the app context.
class AdInvocationManager : public ContextService {
public:
    static constexpr auto LootboxEntity = "LootboxAd";

    void InitializeByContext(IContext& context) override;

    void ShowAdLootboxAd(std::function<void()> onSuccess, std::function<void()> onFail);
    void ShowStartLevelBoosterAd(const std::string& levelUid, std::function<void()> onSuccess,
                                 std::function<void()> onFail);
    /// The source that is limited; its success also shortens the wonder's construction. `onFail` may be empty.
    void ShowConstructionBoostAd(const std::string& placeableUid, std::function<void()> onSuccess,
                                 std::function<void()> onFail);
    void ShowVideoAd(const std::string& entityUid, const std::string& context, std::function<void()> onSuccess,
                     std::function<void()> onFail);

private:
    void ShowInstantUnlimitedAd(const std::string& entityUid, const std::string& context,
                                std::function<void()> onSuccess, std::function<void()> onFail);
    class WatchVideoAdController* Popup() const;

    AdLimitsValidator* _adLimitsValidator = nullptr;
    IModalsBuilder* _modalsBuilder = nullptr;
    IWonderConstructions* _wonders = nullptr;
    VideoAdsPresenter* _presenter = nullptr;
};

class WatchVideoAdViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto TIME_FORMAT = "{:02}:{:02}:{:02}";

    static void Describe(TypeBuilder<WatchVideoAdViewPresenter>& type);

    void Setup(WatchVideoAdViewState state, int cooldownEndDate, const std::string& adType);
    void Show() override;
    void Hide() override;
    /// The rest of a cooldown, as the countdown shows it.
    [[nodiscard]] static std::string FormatRest(int seconds);

    Signal<> OnWatchAdClicked;

protected:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;

private:
    void RefreshTimer();
    void Update() override;

    Ref<Button> _takeMeButton;
    Ref<Animator> _buttonAnimator;
    std::vector<Ref<Node>> _availableState, _preloadingState, _unavailableState, _cooldownState;
    Ref<Text> _cooldownTimeText;
    Ref<LocalizedTextPro> _readyDescriptionText;
    WatchVideoAdViewState _currentState = WatchVideoAdViewState::Ready;
    int _cooldownEndDate = 0;
    TimeManager* _timeManager = nullptr;
    float _tickTimer = 0;
    bool _ticking = false;
};
using IWatchVideoAdViewPresenter = WatchVideoAdViewPresenter;

/// The watch-video pop-up: ready, loading, not available or a cooldown, and the caller's action on its button.
class WatchVideoAdController : public BaseModalsController<IWatchVideoAdViewPresenter> {
public:
    static constexpr double LoadingTimeout = 3;

    using BaseModalsController::Setup;
    void Setup(std::function<void()> showAdCallback, WatchVideoAdViewState state, std::string adType,
               int cooldownEndDate);
    [[nodiscard]] int DisplayPriority() const override { return 1200; }
    [[nodiscard]] WatchVideoAdViewState SetupState() const { return _state; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnWatchAdClicked();
    Routine CooldownRoutine();
    Routine StateRefreshRoutine();
    void StopRoutines();

    std::function<void()> _showAdCallback;
    WatchVideoAdViewState _state = WatchVideoAdViewState::Ready;
    int _cooldownEnd = 0;
    std::string _adType;
    RoutineHandle _cooldownRoutine, _refreshRoutine;
    VideoAdsPresenter* _presenter = nullptr;
    TimeManager* _timeManager = nullptr;
};

}  // namespace QFN
