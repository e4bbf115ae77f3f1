// The passport pop-up: a book whose first page is the player's own, then a page for each city in travel order, then
// the pages of event stamps. Its pages turn by a swipe, by two flip buttons, or to a tab by the three tab buttons.
#pragma once

#include "config_tables/CityTables.h"
#include "engine/input/Pointer.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "world/passport/PassportManager.h"

namespace QFN {

class Animator;
class Button;
class IOrientationTracker;
class LocalizedTextPro;
class PassportModalController;
class Text;

/// The base of the book's pages. Each lies in the pop-up's template, with a spare one for the city and event pages.
class PassportTabView : public Component {
public:
    static void Describe(TypeBuilder<PassportTabView>& type);

    void Init(IContext& context, std::function<void()> hideModal);
    void Show();
    void Hide();
    void SetupPageNumber(int number);
    virtual void PrepareForHideFlipping() {}

    Signal<> Shown, Hidden;
    /// Cleared while a swipe must not turn the page.
    bool CanBeFlipped = true;
    /// Closes the pop-up as its close button would.
    std::function<void()> HideModal;
    Ref<Animator> PageAnimator;

protected:
    virtual void OnContextInitialized(IContext& context) {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    Ref<Text> _pageText;
};

class IPassportTabController {
public:
    virtual ~IPassportTabController() = default;
    virtual void Init(IContext& context, std::function<void()> hideModal, std::function<void()> resetHideCallback,
                      PassportModalController& modal) = 0;
    virtual void SetView(PassportTabView* view) = 0;
    [[nodiscard]] virtual PassportTabView* View() const = 0;
    [[nodiscard]] virtual bool CanBeFlipped() const = 0;
    virtual void SetupPageNumber(int number) = 0;
    virtual void Show() = 0;
    virtual void PrepareForHideFlipping() = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual int CurrentPageNumber() const = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
};

/// A page's controller over its view of type T.
template <class T>
class PassportTabController : public Object, public IPassportTabController {
public:
    void Init(IContext& context, std::function<void()> hideModal, std::function<void()> resetHideCallback,
              PassportModalController& modal) override {
        HideModal = std::move(hideModal);
        ResetHideCallback = std::move(resetHideCallback);
        Modal = &modal;
        OnContextInitialized(context);
    }
    void SetView(PassportTabView* view) override { InternalView = dynamic_cast<T*>(view); }
    [[nodiscard]] PassportTabView* View() const override { return InternalView.Get(); }
    [[nodiscard]] bool CanBeFlipped() const override { return InternalView && InternalView->CanBeFlipped; }
    void SetupPageNumber(int number) override {
        _currentPageNumber = number;
        if (InternalView) InternalView->SetupPageNumber(number);
    }
    void Show() override {
        _active = true;
        OnShow();
        if (InternalView) InternalView->Show();
    }
    void PrepareForHideFlipping() override {
        if (InternalView) InternalView->PrepareForHideFlipping();
    }
    void Hide() override {
        if (InternalView) InternalView->Hide();
        OnHide();
        _active = false;
    }
    [[nodiscard]] int CurrentPageNumber() const override { return _currentPageNumber; }
    [[nodiscard]] bool IsActive() const override { return _active; }

protected:
    virtual void OnContextInitialized(IContext& context) = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;

    Ref<T> InternalView;
    PassportModalController* Modal = nullptr;
    std::function<void()> HideModal, ResetHideCallback;

private:
    int _currentPageNumber = 0;
    bool _active = false;
};

/// One tab of the book, as the template lays it out.
struct PassportTabInfo {
    static void Describe(TypeBuilder<PassportTabInfo>& type);

    PassportTab Tab = PassportTab::Info;
    Ref<PassportTabView> TabView, ReservedTabView;
    Ref<Button> TabButton;
    Ref<Animator> RibbonAnimator;
};

class PassportViewPresenter : public ModalsViewPresenter, public IDragHandler {
public:
    static void Describe(TypeBuilder<PassportViewPresenter>& type);

    Signal<PassportTab> TabSelected;
    Signal<> PageFlipButtonClicked, PageFlipBackwardButtonClicked;
    Signal<Vec2> SwipeRegistered;

    [[nodiscard]] float FlipAnimationTime() const { return _flipAnimationTime; }
    [[nodiscard]] PassportTabView* GetTabView(PassportTab tab) const;
    [[nodiscard]] PassportTabView* GetReservedTabView(PassportTab tab) const;
    /// Turns one page: the incoming (`next`) or outgoing one, forward (`down`) or back.
    void StartAnimation(PassportTabView& view, bool next, bool down);
    /// In screen pixels, from a drag's start to its end, as the device is held: the book turns with the device.
    void RegisterSwipe(Vec2 delta, float screenHeight);

    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnContextInitialized(IContext& context) override;
    void OnHide() override { _lastShownTab.reset(); }
    [[nodiscard]] const PassportTabInfo* Find(PassportTab tab) const;
    void OnTabShown(PassportTab tab);
    void OnTabHidden(PassportTab tab);

    std::vector<PassportTabInfo> _tabInfo;
    Service<IOrientationTracker> _orientationTracker;
    std::string _ribbonAnimationSelectionBool = "Selected";
    Ref<Button> _pageFlipButton, _pageFlipBackButton;
    float _minSwipeDistanceScreenPercentage = 15;
    float _halfTimeAnimation = 0.5f, _flipAnimationTime = 1;
    std::optional<PassportTab> _lastShownTab;
};
using IPassportViewPresenter = PassportViewPresenter;

class PassportTabCityController;
class PassportTabEventsController;
class PassportTabInfoController;

class PassportModalController : public BaseModalsController<IPassportViewPresenter> {
public:
    static constexpr std::array<PassportTab, 3> TabsOrder{PassportTab::Info, PassportTab::City, PassportTab::Events};

    /// Makes the city's page the one to show.
    void SetupCityTab(const std::string& locationUid);
    using IModalsController::Setup;
    void Setup(PassportTab tab) { _tabToShow = tab; }
    void SetHideCallback(std::function<void()> callback) { _hideCallback = std::move(callback); }
    void ResetHideCallback() { _hideCallback = nullptr; }
    /// Turns forward to the city's page.
    void FlipDownToCity(const std::string& locationUid);

    [[nodiscard]] PassportTab TabToShow() const { return _tabToShow; }
    [[nodiscard]] std::optional<PassportTab> CurrentTab() const { return _currentTab; }
    [[nodiscard]] IPassportTabController* Controller(PassportTab tab) const;
    [[nodiscard]] int LocationsCount() const { return static_cast<int>(_orderedLocations.size()); }

    /// What the buttons and a swipe do.
    void OnTabSelected(PassportTab tab);
    void FlipForward();
    void FlipBackward();
    void OnSwipe(Vec2 swipe);

private:
    void OnInitializeByContext(IContext& context) override;
    void OnSetView() override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;

    void ShowTab(PassportTab tab);
    void Turn(bool down);
    void SwitchTabWithAnimation(PassportTab from, PassportTab to, bool down);
    void TurnCityPage(bool down);
    void TurnEventsPage(bool down);
    void AnimatePages(IPassportTabController& outgoing, IPassportTabController& incoming, bool down);
    [[nodiscard]] int PageNumber(PassportTab tab) const;
    [[nodiscard]] int EventsPagesAmount() const;
    [[nodiscard]] std::shared_ptr<ILocation> CityAt(int index) const;
    [[nodiscard]] int IndexOfCity(const ILocation* city) const;

    std::map<PassportTab, IPassportTabController*> _tabControllers;
    std::shared_ptr<PassportTabInfoController> _infoTab;
    std::shared_ptr<PassportTabEventsController> _eventsTab, _reservedEventsTab;
    std::shared_ptr<PassportTabCityController> _cityTab, _reservedCityTab;
    Service<LocationManager> _locationManager;
    Service<IPlayerManager> _playerManager;
    Service<IConfig> _config;
    std::vector<std::string> _orderedLocations;
    std::function<void()> _hideCallback;
    PassportTab _tabToShow = PassportTab::Events;
    std::optional<PassportTab> _currentTab;
    bool _switchingInProgress = false;
};

}  // namespace QFN
