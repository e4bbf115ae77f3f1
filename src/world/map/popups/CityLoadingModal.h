// Shown while the bundles of a city that is not on the device yet are fetched: the download as a smoothly moving
// percentage, and at 100 % a button that enters the city.
#pragma once

#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class GenericModalFactory;
class IEventDispatcher;
class INetworkStatusObserver;
class IPlayerManager;
class LocalizedTextPro;
class LocationBundleManager;
class LocationManager;
class ProgressBar;
class Text;

class CityLoadingModalViewPresenter : public ModalsViewPresenter {
public:
    static constexpr std::string_view ProcessingHeaderTextLoc = "GETTING_READY_DOTS";
    static constexpr std::string_view ProcessingDescriptionTextLoc = "CITY_LOADING_MODAL_BEING_PROCESSED";
    static constexpr std::string_view ProcessingButtonTextLoc = "GO_NOW";
    static constexpr std::string_view FinishedHeaderTextLoc = "READY_TO_GO";
    /// A city that is only previewed is not one to travel to yet: its pictures are here for a look.
    static constexpr std::string_view PreviewHeaderTextLoc = "CITY_PREVIEW";
    static constexpr std::string_view FinishedDescriptionTextLoc = "CITY_LOADING_MODAL_FINISHED";
    static constexpr std::string_view FinishedButtonTextLoc = "LEVEL_START_GO_BTN";

    static void Describe(TypeBuilder<CityLoadingModalViewPresenter>& type);

    /// Once, when the shown percentage reaches 100.
    Signal<> FinishedEvent;
    Signal<> GoButtonClicked;

    void Setup(const std::string& locationUid);

private:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override;
    void Update() override;
    void SetProgress(float progress);
    void SetTexts(std::string_view header, std::string_view description, std::string_view button);

    Ref<Button> _goButton;
    /// The quieter button that leaves while the city still comes down; the main button shows once it is all here.
    Ref<Button> _laterButton;
    Ref<ProgressBar> _progressBar;
    Ref<Text> _progressText;
    Ref<LocalizedTextPro> _headerText, _descriptionText, _buttonText;
    float _progressUpdateRate = 0.5f, _minAnimTime = 5, _maxAnimTime = 7;

    float _animTimer = 0;
    int _lastSetPercentProgress = -1;
    std::string _locationUid;
    float _progressUpdateTimer = 0;
    float _targetProgressValue = -1;
    float _moveTimer = 0;
    Service<LocationBundleManager> _locationBundleManager;
    Service<LocationManager> _locationManager;
};

using ICityLoadingModalViewPresenter = CityLoadingModalViewPresenter;

class CityLoadingModalController : public BaseModalsController<ICityLoadingModalViewPresenter> {
public:
    using IModalsController::Setup;
    /// The callback enters the city, and runs only if the pop-up closes by its button once the city is ready.
    void Setup(std::string locationUid, std::function<void()> closeInFinishedStateCallback);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void OnCloseButton() override;
    void LoadFailed();

    Service<IPlayerManager> _playerManager;
    Service<INetworkStatusObserver> _networkStatusObserver;
    Service<GenericModalFactory> _genericModalFactory;
    Service<IEventDispatcher> _eventDispatcher;
    std::function<void()> _closeInFinishedStateCallback;
    bool _isInFinishedState = false;
    std::string _locationUid;
    std::shared_ptr<Object> _subscriptions;
};

}  // namespace QFN
